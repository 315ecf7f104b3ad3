/*
 * Asks the page's navigator.onLine afresh on each call; no answer is kept.
 */
#include "engine/platform/BrowserReachability.h"

#include <emscripten.h>

namespace nj {
namespace {

EM_JS(int, browserOnline, (), { return navigator.onLine ? 1 : 0; });

} // namespace

bool BrowserReachability::reachable() const { return browserOnline() != 0; }

} // namespace nj

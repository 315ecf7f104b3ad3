#include "engine/platform/BrowserUrlOpener.h"

#include <emscripten.h>

namespace nj {
namespace {

// A blocked pop-up is still handed on: with noopener the browser tells the page nothing either way.
EM_JS(void, openInNewTab, (const char* url), { window.open(UTF8ToString(url), '_blank', 'noopener'); });

} // namespace

bool BrowserUrlOpener::launch(const std::string& url) {
    openInNewTab(url.c_str());
    return true;
}

} // namespace nj

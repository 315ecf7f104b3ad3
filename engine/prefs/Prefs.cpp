/*
 * Chooses the store behind each Prefs call: the installed one, which is not owned, or a static
 * built on first need.
 */
#include "engine/prefs/Prefs.h"

namespace nj {
namespace {

PreferenceStore* installed = nullptr;

PreferenceStore& inMemory() {
    static PreferenceStore store;
    return store;
}

} // namespace

void Prefs::use(PreferenceStore* store) { installed = store; }

PreferenceStore& Prefs::store() { return installed ? *installed : inMemory(); }

} // namespace nj

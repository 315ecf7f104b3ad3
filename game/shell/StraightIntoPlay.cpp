/*
 * A one-shot flag in Prefs: asked() only peeks, while take() resets it, so one request counts
 * once.
 */
#include "game/shell/StraightIntoPlay.h"

#include "engine/prefs/Prefs.h"

namespace nj::StraightIntoPlay {

void ask() { Prefs::setInt(key, 1); }

bool asked() { return Prefs::getInt(key, 0) == 1; }

bool take() {
    if (Prefs::getInt(key, 0) != 1) return false;
    Prefs::setInt(key, 0);
    return true;
}

} // namespace nj::StraightIntoPlay

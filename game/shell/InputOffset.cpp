/*
 * Both the read and the write clamp, so a stored 400 reads as 250 and stays in the store.
 */
#include "game/shell/InputOffset.h"

#include "engine/prefs/Prefs.h"

#include <algorithm>

namespace nj::InputOffset {

const PrefKeyRule keyRule{"inputOffsetMs", PrefType::Int, 0, mostMs};

int milliseconds() { return std::clamp(Prefs::getInt(keyRule.key, 0), 0, mostMs); }

void store(int ms) { Prefs::setInt(keyRule.key, std::clamp(ms, 0, mostMs)); }

} // namespace nj::InputOffset

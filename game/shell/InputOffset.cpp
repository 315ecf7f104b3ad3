#include "game/shell/InputOffset.h"

#include "engine/prefs/Prefs.h"

#include <algorithm>

namespace nj::InputOffset {

int milliseconds() { return std::clamp(Prefs::getInt(key, 0), 0, mostMs); }

void store(int ms) { Prefs::setInt(key, std::clamp(ms, 0, mostMs)); }

} // namespace nj::InputOffset

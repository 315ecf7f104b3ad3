// The game's component types, by the names scene files use, one line each, grouped by the
// subsystem folder they live in. A new component is one more line here (and its include).
// Called once at start-up from the one list of every module (game/AllTypes.cpp).
#pragma once

namespace nj::game {

void registerTypes();

} // namespace nj::game

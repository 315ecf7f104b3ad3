// The component types of the animation module, by the names scene files use. Called once at start-up from
// the one list of every module (game/AllTypes.cpp); tests of this module call it themselves.
#pragma once

namespace nj::anim {

void registerTypes();

} // namespace nj::anim

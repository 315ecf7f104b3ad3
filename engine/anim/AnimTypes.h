// The component types of the animation module, by the names scene files use. The program calls
// this once at start-up, in its one list of every module (docs/ARCHITECTURE.md); this
// module's tests call it from their fixtures.
#pragma once

namespace nj::anim {

void registerTypes();

} // namespace nj::anim

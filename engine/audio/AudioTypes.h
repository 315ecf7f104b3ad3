// The component types of the audio module, by the names scene files use. The program calls
// this once at start-up, in its one list of every module (docs/ARCHITECTURE.md); this
// module's tests call it from their fixtures.
#pragma once

namespace nj::audio {

void registerTypes();

} // namespace nj::audio

// Mesa keeps a few small allocations until the process ends, and unloads its driver when the
// window closes, before the leak checker of the sanitizer builds runs; the checker then cannot
// tell those allocations from ours. Keeping the driver's libraries loaded for the life of the
// process lets the checker name them, and this module's suppressions skip exactly those.
#pragma once

namespace nj {

/// Marks every GL driver library loaded so far as never to be unloaded. Call with a context up.
void keepGlDriverLoaded();

} // namespace nj

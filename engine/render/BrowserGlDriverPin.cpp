// In a browser the GL driver is the page's WebGL, never a library the process loads and unloads:
// there is nothing to pin.
#include "engine/render/GlDriverPin.h"

namespace nj {

void keepGlDriverLoaded() {}

} // namespace nj

// Mesa's software driver keeps a few small allocations until the process ends and is unloaded
// before the leak check runs, which then cannot tell them from ours. Keeping the driver's
// libraries loaded lets the check name them, and these suppressions skip exactly those.
#include <dlfcn.h>

#include <initializer_list>

extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\nleak:kms_swrast_dri.so\nleak:libEGL_mesa.so\nleak:libglapi.so\nleak:libGLdispatch.so\n"
           "leak:libEGL.so\nleak:libgallium\nleak:libLLVM\n";
}

namespace {
const bool driverPinned = [] {
    for (const char* lib : {"libEGL.so.1", "libEGL_mesa.so.0", "libglapi.so.0", "libGLdispatch.so.0",
                            "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        dlopen(lib, RTLD_NOW | RTLD_NODELETE);
    return true;
}();
} // namespace

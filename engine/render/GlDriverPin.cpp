/*
 * Walks the libraries loaded in the process, picks those whose path contains a GL driver name and
 * reopens each with RTLD_NODELETE.
 */
#include "engine/render/GlDriverPin.h"

#include <dlfcn.h>
#include <link.h>

#include <string>
#include <string_view>
#include <vector>

// LeakSanitizer looks this function up by its fixed name, hence the C linkage.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:_dri.so\nleak:libgallium\nleak:libEGL_mesa.so\nleak:libglapi.so\nleak:libGLdispatch.so\nleak:"
           "libLLVM\n";
}

namespace nj {

void keepGlDriverLoaded() {
    std::vector<std::string> driver;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* out) {
            const std::string_view path = info->dlpi_name ? info->dlpi_name : "";
            for (std::string_view part :
                 {"_dri.so", "libgallium", "libEGL", "libglapi", "libGLdispatch", "libGLX", "libLLVM"})
                if (path.find(part) != std::string_view::npos) {
                    // The paths are copied so that dlopen runs after the walk, not inside it.
                    static_cast<std::vector<std::string>*>(out)->emplace_back(path);
                    break;
                }
            // Zero continues the walk; any other value would end it early.
            return 0;
        },
        &driver);
    // RTLD_NOLOAD only adds the flag to what is loaded already; the extra reference is never dropped.
    for (const std::string& lib : driver) dlopen(lib.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

} // namespace nj

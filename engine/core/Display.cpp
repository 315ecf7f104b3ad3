/*
 * Holds the one installed factory and creates displays through it.
 */
#include "engine/core/Display.h"

#include "engine/core/Log.h"

namespace nj {
namespace {
// A static inside the function is constructed on first use, so setFactory() may run even during
// static initialisation.
Display::Factory& factory() {
    static Display::Factory f;
    return f;
}
} // namespace

void Display::setFactory(Factory f) { factory() = std::move(f); }

std::unique_ptr<Display> Display::create(const DisplayOptions& options) {
    if (!factory()) {
        Log::warn("no renderer in this build: running without a window");
        return nullptr;
    }
    return factory()(options);
}

} // namespace nj

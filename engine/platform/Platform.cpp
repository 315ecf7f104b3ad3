#include "engine/platform/Platform.h"

namespace nj {
namespace {

Platform& installed() {
    static Platform p;
    return p;
}

} // namespace

const Platform& platform() { return installed(); }

Platform installPlatform(const Platform& services) {
    Platform previous = installed();
    installed() = services;
    return previous;
}

} // namespace nj

/*
 * Holds one process-wide set of service pointers without owning what they point to.
 */
#include "engine/platform/Platform.h"

#include "engine/platform/Reachability.h"

namespace nj {
namespace {

// Built on first use, with every pointer null.
Platform& installed() {
    static Platform p;
    return p;
}

} // namespace

const Platform& platform() { return installed(); }

bool networkReachable() {
    const Reachability* network = installed().network;
    return network && network->reachable();
}

Platform installPlatform(const Platform& services) {
    // Copied before the assignment overwrites it.
    Platform previous = installed();
    installed() = services;
    return previous;
}

} // namespace nj

/*
 * Scans the kernel's interface addresses and stops at the first that qualifies.
 */
#include "engine/platform/InterfaceReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace nj {

bool InterfaceReachability::reachable() const {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (ifaddrs* i = list; i && !found; i = i->ifa_next) {
        // An interface without an address is listed with a null pointer here.
        if (!i->ifa_addr) continue;
        const int family = i->ifa_addr->sa_family;
        const unsigned flags = i->ifa_flags;
        // The family test drops link-layer entries, which carry no IP address.
        found = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) && (flags & IFF_RUNNING) &&
                !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return found;
}

} // namespace nj

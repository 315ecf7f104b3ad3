// The desktop check: reachable when some network interface other than loopback is up, running
// and has an address. It asks the kernel only, so it contacts no host and never blocks.
#pragma once

#include "engine/platform/Reachability.h"

namespace nj {

class InterfaceReachability final : public Reachability {
public:
    bool reachable() const override;
};

} // namespace nj

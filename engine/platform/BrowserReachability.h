// The browser's check: reachable while the browser says it is online (navigator.onLine), which it
// knows without contacting any host.
#pragma once

#include "engine/platform/Reachability.h"

namespace nj {

class BrowserReachability final : public Reachability {
public:
    bool reachable() const override;
};

} // namespace nj

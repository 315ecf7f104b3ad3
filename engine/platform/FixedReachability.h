// Reachability decided from outside: `--network on|off` on the desktop, and the tests' switch.
#pragma once

#include "engine/platform/Reachability.h"

namespace nj {

class FixedReachability final : public Reachability {
public:
    explicit FixedReachability(bool on = true) : on_(on) {}
    bool reachable() const override { return on_; }
    void set(bool on) { on_ = on; }

private:
    bool on_;
};

} // namespace nj

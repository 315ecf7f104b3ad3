// Whether the device can reach a network at all; buttons that would request an advert ask first.
#pragma once

namespace nj {

class Reachability {
public:
    virtual ~Reachability() = default;
    virtual bool reachable() const = 0;
};

} // namespace nj

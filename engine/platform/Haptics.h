// Short vibration patterns. The game decides whether to call (its vibration switch); the service
// only plays. Called on the main loop.
#pragma once

#include <vector>

namespace nj {

enum class HapticPattern { Success, Failure, Warning, LightImpact, HeavyImpact };

const char* hapticName(HapticPattern pattern);

class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void play(HapticPattern pattern) = 0;
};

/// Tests: remembers what was played.
class ScriptedHaptics final : public Haptics {
public:
    void play(HapticPattern pattern) override { played_.push_back(pattern); }
    const std::vector<HapticPattern>& played() const { return played_; }

private:
    std::vector<HapticPattern> played_;
};

} // namespace nj

// Desktop haptics: every pattern writes a log line ("haptic: success"), and where a game
// controller is plugged in it rumbles with a pattern-shaped strength and length. The first
// controller found is used; one plugged in later is picked up on the next call.
#pragma once

#include "engine/platform/Haptics.h"

struct _SDL_GameController;

namespace nj {

class ControllerHaptics final : public Haptics {
public:
    ControllerHaptics();
    ~ControllerHaptics() override;
    ControllerHaptics(const ControllerHaptics&) = delete;
    ControllerHaptics& operator=(const ControllerHaptics&) = delete;

    void play(HapticPattern pattern) override;

private:
    _SDL_GameController* findController();

    bool sdlReady_ = false;
    _SDL_GameController* controller_ = nullptr;
};

} // namespace nj

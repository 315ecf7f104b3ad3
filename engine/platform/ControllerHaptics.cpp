/*
 * Logs each haptic pattern and, when a controller answers, rumbles it too. The controller is
 * looked up on each play call, so plugging in and out needs no event handling.
 */
#include "engine/platform/ControllerHaptics.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <cstdint>

namespace nj {
namespace {

struct Rumble {
    std::uint16_t low;  ///< heavy motor, 0..65535
    std::uint16_t high; ///< light motor, 0..65535
    std::uint32_t ms;   ///< duration
};

Rumble rumbleFor(HapticPattern p) {
    switch (p) {
    case HapticPattern::Success: return {0x3000, 0x9000, 120};
    case HapticPattern::Failure: return {0xC000, 0x6000, 320};
    case HapticPattern::Warning: return {0x8000, 0x8000, 200};
    case HapticPattern::LightImpact: return {0x0000, 0x5000, 40};
    case HapticPattern::HeavyImpact: return {0xFFFF, 0xC000, 90};
    }
    // Reached only by a value outside the enum; zero strength and duration mean no rumble.
    return {0, 0, 0};
}

} // namespace

// If this fails, findController returns nullptr and play only logs.
ControllerHaptics::ControllerHaptics() { sdlReady_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0; }

ControllerHaptics::~ControllerHaptics() {
    // The controller must be closed before its subsystem shuts down.
    if (controller_) SDL_GameControllerClose(controller_);
    if (sdlReady_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

_SDL_GameController* ControllerHaptics::findController() {
    if (!sdlReady_) return nullptr;
    if (controller_ && SDL_GameControllerGetAttached(controller_)) return controller_;
    // An unplugged controller's handle is still open and must be released before another is
    // sought.
    if (controller_) SDL_GameControllerClose(controller_);
    controller_ = nullptr;
    for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i)
        if (SDL_IsGameController(i)) controller_ = SDL_GameControllerOpen(i);
    return controller_;
}

void ControllerHaptics::play(HapticPattern pattern) {
    SDL_GameController* pad = findController();
    const Rumble r = rumbleFor(pattern);
    // Rumble can fail on pads without motors, so the log mentions it only when SDL reports
    // success.
    const bool rumbled = pad && SDL_GameControllerRumble(pad, r.low, r.high, r.ms) == 0;
    Log::info("haptic: ", hapticName(pattern), rumbled ? " (controller rumble)" : "");
}

} // namespace nj

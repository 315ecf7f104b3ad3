// The desktop services, made from the settings and installed as the platform for as long as this
// object lives. While it lives, pump() runs in every frame's Services phase (after input, before
// the components' callbacks), so HTTP answers, advert events and review answers reach the game
// on the main loop.
#pragma once

#include "engine/platform/ControllerHaptics.h"
#include "engine/platform/CurlHttp.h"
#include "engine/platform/DesktopUrlOpener.h"
#include "engine/platform/Orientation.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformSettings.h"

#include <memory>

namespace nj {

class DesktopPlatform {
public:
    explicit DesktopPlatform(PlatformSettings settings);
    ~DesktopPlatform();
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

    /// Once per frame, with the frame's unscaled time in seconds (the Services hook calls it).
    void pump(float realSeconds);
    /// On start and on every window resize.
    void setViewSize(int width, int height) { orientation_.setViewSize(width, height); }

    SimulatedAdNetwork& ads() { return ads_; }
    SimulatedReviewStore& review() { return review_; }
    CurlHttp& http() { return http_; }
    const PlatformSettings& settings() const { return settings_; }

private:
    PlatformSettings settings_;
    SimulatedAdNetwork ads_;
    SimulatedReviewStore review_;
    CurlHttp http_;
    ControllerHaptics haptics_;
    std::unique_ptr<Reachability> network_;
    std::unique_ptr<Clock> clock_;
    DesktopUrlOpener opener_;
    ViewOrientation orientation_;
    Platform previous_;
    int hook_ = 0;
};

} // namespace nj

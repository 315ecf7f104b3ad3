// The desktop services, made from the settings and installed as the platform for as long as this
// object lives. The web build makes the same object over the browser's services (SystemServices.h). While it lives, pump() runs in every frame's Services phase (after input, before
// the components' callbacks), so HTTP answers, advert events and review answers reach the game
// on the main loop.
#pragma once

#include "engine/platform/Orientation.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformSettings.h"
#include "engine/platform/SystemServices.h"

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
    SystemHttp& http() { return http_; }
    const PlatformSettings& settings() const { return settings_; }

private:
    PlatformSettings settings_;
    SimulatedAdNetwork ads_;
    SimulatedReviewStore review_;
    SystemHttp http_;
    SystemHaptics haptics_;
    std::unique_ptr<Reachability> network_;
    std::unique_ptr<Clock> clock_;
    SystemUrlOpener opener_;
    ViewOrientation orientation_;
    Platform previous_;
    int hook_ = 0;
};

} // namespace nj

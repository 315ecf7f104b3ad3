// Scripted services for tests, installed as the platform while this object lives (the previous
// set is put back after). Each double is a public member the test drives directly.
#pragma once

#include "engine/core/FrameHooks.h"

#include "engine/platform/FakeClock.h"
#include "engine/platform/FixedReachability.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Orientation.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformSettings.h"
#include "engine/platform/ScriptedAdService.h"
#include "engine/platform/ScriptedHttp.h"
#include "engine/platform/ScriptedReviewService.h"
#include "engine/platform/ScriptedUrlOpener.h"

namespace nj {

class ScriptedPlatform {
public:
    ScriptedPlatform() { previous_ = installPlatform(services()); }
    ~ScriptedPlatform() {
        if (hook_) FrameHooks::remove(hook_);
        installPlatform(previous_);
    }
    ScriptedPlatform(const ScriptedPlatform&) = delete;
    ScriptedPlatform& operator=(const ScriptedPlatform&) = delete;

    /// Serves HTTP from another facility (a real CurlHttp against a local test server), pumped
    /// in each frame's Services phase.
    void useHttp(Http& other) {
        httpOverride_ = &other;
        installPlatform(services());
        if (!hook_) hook_ = FrameHooks::add(FramePhase::Services, [this](Scene&) { httpOverride_->pump(); });
    }

    ScriptedAdService ads;
    ScriptedHaptics haptics;
    ScriptedReviewService review;
    ScriptedHttp http;
    FixedReachability network{true};
    FakeClock clock;
    ScriptedUrlOpener opener;
    ScriptedOrientation orientation;
    PlatformSettings settings;

private:
    Platform services() {
        return Platform{&ads,    &haptics,     &review,  httpOverride_ ? httpOverride_ : &http, &network, &clock,
                        &opener, &orientation, &settings};
    }

    Http* httpOverride_ = nullptr;
    int hook_ = 0;
    Platform previous_;
};

} // namespace nj

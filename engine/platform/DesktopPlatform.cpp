/*
 * Builds the services the settings ask for, publishes pointers to them with installPlatform(), and
 * hooks pump() into the frame; the destructor takes the hook out and puts the previous platform
 * back.
 */
#include "engine/platform/DesktopPlatform.h"

#include "engine/core/FrameHooks.h"
#include "engine/core/Time.h"

#include "engine/platform/FixedReachability.h"
#include "engine/platform/StartedClock.h"
#include "engine/platform/SystemClock.h"

namespace nj {

// settings_ is declared first, so the services beside it read the stored copy and not the
// moved-from parameter.
DesktopPlatform::DesktopPlatform(PlatformSettings settings)
    : settings_(std::move(settings)), ads_(settings_.ads), review_(settings_.review), http_(settings_.http) {
    if (settings_.network)
        network_ = std::make_unique<FixedReachability>(*settings_.network);
    else
        network_ = std::make_unique<SystemReachability>();
    if (settings_.clockStart)
        clock_ = std::make_unique<StartedClock>(*settings_.clockStart);
    else
        clock_ = std::make_unique<SystemClock>();
    previous_ = installPlatform(Platform{&ads_, &haptics_, &review_, &http_, network_.get(), clock_.get(), &opener_,
                                         &orientation_, &settings_});
    hook_ = FrameHooks::add(FramePhase::Services, [this](Scene&) { pump(Time::unscaledDeltaTime()); });
}

DesktopPlatform::~DesktopPlatform() {
    // The hook captured this, so it must be gone before the members are.
    FrameHooks::remove(hook_);
    installPlatform(previous_);
}

void DesktopPlatform::pump(float realSeconds) {
    http_.pump();
    ads_.pump(realSeconds);
    review_.pump();
}

} // namespace nj

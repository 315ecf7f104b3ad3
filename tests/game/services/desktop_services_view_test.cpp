/*
 * Loads the shared services scene on the desktop's simulated advert network and review store, and
 * checks the strips and cards that show their state. A request is delivered some frames later, the
 * matching panel appears, and a click on one of its buttons goes back to the service, whose event
 * then reaches AdsManager or the review script. The tests therefore step a few frames after each
 * request or click before they look at the panels.
 */
#include "game/services/AdNetworkView.h"
#include "game/services/AdsManager.h"
#include "game/services/InAppReviewScript.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/DesktopPlatform.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

namespace nj {
namespace {

// Deliveries take two frames and a video one second, so short steps are enough and the countdown
// starts at 1.
PlatformSettings quickNetwork() {
    PlatformSettings s;
    s.network = true;
    s.ads.deliveryFrames = 2;
    s.ads.videoSeconds = 1;
    s.review.deliveryFrames = 2;
    return s;
}

// The first game scene's services with the desktop's simulated advert network and store.
class DesktopServicesViewTest : public test::SceneFixture {
protected:
    // The platform and the store are members, so both exist before this body runs. Prefs is
    // pointed at the store before the load, and the step gives the services their first frame, in
    // which the banner is requested.
    DesktopServicesViewTest() {
        Prefs::use(&prefs);
        load(R"({ "include": ["Shared/Services"], "objects": [] })");
        step();
        root = scene().find("Services");
    }
    ~DesktopServicesViewTest() override { Prefs::use(nullptr); }

    SceneObject& part(const char* path) {
        SceneObject* o = root->findChild(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    std::string text(const char* path) { return part(path).getComponent<Text>()->text; }

    PreferenceStore prefs;
    DesktopPlatform services{quickNetwork()};
    LogCapture log;
    SceneObject* root = nullptr;
};

TEST_F(DesktopServicesViewTest, BannerStripSitsWhereTheServicePutIt) {
    // The banner was already requested in the constructor's step; these frames let it be
    // delivered.
    step(2);
    EXPECT_TRUE(part("DesktopServices/BannerBottom").activeSelf());
    EXPECT_FALSE(part("DesktopServices/BannerTop").activeSelf());
    EXPECT_TRUE(log.contains("[Tessel] Banner ad has been shown."));
    // This goes straight to the service, past AdsManager, so the strip must follow the service's
    // state, and the bottom one must go as the top one appears.
    services.ads().showBanner(BannerAlignment::Top);
    step(3);
    EXPECT_TRUE(part("DesktopServices/BannerTop").activeSelf());
    EXPECT_FALSE(part("DesktopServices/BannerBottom").activeSelf());
}

TEST_F(DesktopServicesViewTest, RewardedVideoCardCountsDownThenItsCloseButtonCloses) {
    int paid = 0;
    AdsManager::instance->showRewardedVideo(3, [&paid] { ++paid; });
    step(3);
    ASSERT_TRUE(part("DesktopServices/AdvertCard").activeSelf());
    EXPECT_EQ(text("DesktopServices/AdvertCard/Title"), "Rewarded video");
    EXPECT_EQ(text("DesktopServices/AdvertCard/Countdown"), "Reward in 1");
    EXPECT_FALSE(part("DesktopServices/AdvertCard/Close").activeSelf());
    EXPECT_EQ(AdsManager::typeOfReward, -1); // paid on opening
    // Just past the one-second video: the close button was hidden during the countdown and appears
    // once the reward is earned.
    simulate(1.1);
    EXPECT_EQ(text("DesktopServices/AdvertCard/Countdown"), "Reward earned");
    ASSERT_TRUE(part("DesktopServices/AdvertCard/Close").activeSelf());
    part("DesktopServices/AdvertCard/Close").getComponent<Button>()->click();
    step(2);
    EXPECT_FALSE(part("DesktopServices/AdvertCard").activeSelf());
    EXPECT_TRUE(log.contains("[Tessel] Reward video ad has been closed."));
    // Still one after the earned and closed events, so neither pays a second time.
    EXPECT_EQ(paid, 1);
}

TEST_F(DesktopServicesViewTest, RatingCardShowsOnLaunchAndAStarEndsIt) {
    // The review request is a routine that spans frames, so it has to be started on the script and
    // then stepped.
    InAppReviewScript::instance->startRoutine(InAppReviewScript::instance->requestReview());
    step(4);
    ASSERT_TRUE(part("DesktopServices/ReviewCard").activeSelf());
    EXPECT_TRUE(InAppReviewScript::instance->_playReviewInfo.has_value());
    part("DesktopServices/ReviewCard/Star4").getComponent<Button>()->click();
    step(2);
    EXPECT_FALSE(part("DesktopServices/ReviewCard").activeSelf());
    EXPECT_EQ(services.review().lastRating(), 4);
    // The review info is held while the card is up and dropped once a star has ended it.
    EXPECT_FALSE(InAppReviewScript::instance->_playReviewInfo.has_value());
}

} // namespace
} // namespace nj

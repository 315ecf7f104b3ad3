/*
 * Runs AdsManager against a scripted platform that counts requests and emits event codes on
 * demand, and checks the outcome in the log, the static reward type and the payment callbacks. A
 * rewarded request sets the type and hands over a callback; the opened event, 1001, runs the
 * callback and resets the type to -1, while an error leaves both for a retry. Handlers and the
 * pending payment outlive the manager component, so an event that arrives after its scene object
 * is destroyed still pays.
 */
#include "game/services/AdsManager.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/ScriptedPlatform.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

namespace nj {
namespace {

class AdsManagerTest : public test::SceneFixture {
protected:
    // Position is a plain number so that a test can pass one outside the enum, such as 7. The
    // fields are set before the step because the manager's first frame reads them to decide on the
    // banner.
    AdsManager& addManager(bool showBanner, int position) {
        auto& ads = scene().createObject("Ads").addComponent<AdsManager>();
        ads.showBanner = showBanner;
        ads.bannerPosition = static_cast<AdsManager::BannerPosition>(position);
        step();
        return ads;
    }
    ScriptedPlatform services;
    LogCapture log;
};

TEST_F(AdsManagerTest, StartInitialisesAndShowsTheBannerAtItsAlignmentCode) {
    // clang-format off
    struct Case { bool showBanner; int position; std::vector<int> requested; };
    const Case cases[] = {
        //  showBanner  position      banner requests
        { true,         0,            {10} },          // TOP
        { true,         1,            {34} },          // BOTTOM
        { true,         7,            {0}  },          // not a position: the service's default
        { false,        1,            {}   },          // off: no banner, no banner handler
    };
    // clang-format on
    for (const Case& c : cases) {
        // A platform per case starts the counters at zero. It takes the place of the fixture's own
        // while it is in scope, so the manager added next talks to this one.
        ScriptedPlatform fresh;
        AdsManager& ads = addManager(c.showBanner, c.position);
        SCOPED_TRACE(c.position);
        // Managers from earlier cases are still in the scene, so this also shows that the newest
        // one becomes the instance.
        EXPECT_EQ(AdsManager::instance.get(), &ads);
        EXPECT_EQ(fresh.ads.initializeCalls(), 1);
        EXPECT_EQ(fresh.ads.bannerRequests(), c.requested);
        EXPECT_EQ(fresh.ads.handler(AdKind::Banner) != nullptr, c.showBanner);
    }
}

TEST_F(AdsManagerTest, RewardedVideoEventsPayOnceOnOpened) {
    // Without a banner, no banner lines mix with the video lines counted below.
    AdsManager& ads = addManager(false, 0);
    // clang-format off
    struct Case { int code; int typeAfter; const char* line; int dispatched; };
    // clang-format on
    int paid = 0;
    // The type is set by the request itself, before any event arrives. One request serves the
    // whole table, whose rows depend on their order: the error and the earned event leave type 3
    // in place, the first opening pays and sets -1, and the second finds nothing to pay.
    ads.showRewardedVideo(3, [&paid] { ++paid; });
    EXPECT_EQ(AdsManager::typeOfReward, 3);
    EXPECT_EQ(services.ads.videoRequests(), 1);
    // clang-format off
    const Case cases[] = {
        //  code   type after  line                                                         dispatch lines
        { -1,      3,          "[Tessel] Reward video ad error, code 3: no fill",             0 }, // kept for a retry
        { 2001,    3,          "[Tessel] Reward video ad reward, give rewards to the player.", 0 }, // earned pays nothing
        { 1001,    -1,         "[Tessel] Reward video ad has shown successful.",              1 }, // pays and clears
        { 1001,    -1,         "[Tessel] Reward video ad has shown successful.",              0 }, // second open: nothing
        { 1002,    -1,         "[Tessel] Reward video ad has been closed.",                   0 },
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Log and counter are cleared for each row, so a count of 1 belongs to this event alone.
        log.clear();
        paid = 0;
        ASSERT_TRUE(services.ads.emit(AdKind::RewardedVideo, c.code, c.code == -1 ? AdError{3, "no fill"} : AdError{}));
        EXPECT_EQ(AdsManager::typeOfReward, c.typeAfter);
        EXPECT_EQ(log.count(c.line), 1);
        EXPECT_EQ(paid, c.dispatched);
        ASSERT_FALSE(log.lines().empty());
        // One line, the error only when there is one.
        const std::string delegate = std::string("[Tessel] RewardVideoDelegate:") + adEventName(c.code) +
                                     (c.code == -1 ? ", code 3: no fill" : "");
        // The general delegate line comes before the line for the particular event, so it must be
        // the first one logged.
        EXPECT_EQ(log.lines().front(), delegate);
    }
}

TEST_F(AdsManagerTest, AVideoThatCannotPlaySaysWhy) {
    AdsManager& ads = addManager(false, 0);
    services.network.set(false);
    // Asking is enough to log the notice when there is no network; no video has been requested
    // yet.
    EXPECT_FALSE(AdsManager::videoReachable());
    EXPECT_EQ(log.count("notice: No connection"), 1);
    services.network.set(true);
    EXPECT_TRUE(AdsManager::videoReachable());
    // The log is not cleared in between, so a count still at 1 means the second question added
    // nothing.
    EXPECT_EQ(log.count("notice: No connection"), 1) << "said only when it is so";
    ads.showRewardedVideo(3, [] {});
    ASSERT_TRUE(services.ads.emit(AdKind::RewardedVideo, -1, AdError{3, "no fill"}));
    // A failed delivery has its own notice, distinct from the one for a missing connection.
    EXPECT_EQ(log.count("notice: No video right now"), 1);
}

TEST_F(AdsManagerTest, HandlersAreTheSameObjectsOnEveryRegistrationAndOutliveTheScene) {
    AdsManager& ads = addManager(true, 0);
    const AdHandler banner = services.ads.handler(AdKind::Banner);
    ads.putUpBanner();
    // A request may come without a callback. The next request replaces it, so the event further
    // down pays only the later one.
    ads.showRewardedVideo(1, nullptr);
    const AdHandler video = services.ads.handler(AdKind::RewardedVideo);
    bool paid = false;
    ads.showRewardedVideo(5, [&paid] { paid = true; });
    EXPECT_EQ(services.ads.handler(AdKind::Banner), banner);
    EXPECT_EQ(services.ads.handler(AdKind::RewardedVideo), video);
    // Each request registers again, which makes two, but with an equal handler as checked above.
    EXPECT_EQ(services.ads.registrations(AdKind::RewardedVideo), 2);

    scene().destroy(ads.object());
    step();
    // The instance does not keep the manager alive: once the object is destroyed it reads as null
    // instead of dangling.
    EXPECT_EQ(AdsManager::instance.get(), nullptr);
    log.clear();
    EXPECT_TRUE(services.ads.emit(AdKind::RewardedVideo, 1001)); // the scene's manager is gone
    EXPECT_EQ(AdsManager::typeOfReward, -1);
    EXPECT_TRUE(paid) << "the last request's payment";
}

TEST_F(AdsManagerTest, BannerAndInterstitialHandlersLogTheirLines) {
    AdsManager& ads = addManager(true, 1);
    // Requested before the table runs so that an interstitial handler is in place; the banner's
    // was registered when the manager started.
    ads.showInterstitial();
    EXPECT_EQ(services.ads.interstitialRequests(), 1);
    // clang-format off
    struct Case { AdKind kind; int code; const char* line; };
    // Opening an interstitial appears twice, once for its own line and once for the delegate line,
    // because each row looks for a single line.
    const Case cases[] = {
        //  kind                  code   line
        { AdKind::Banner,         1001,  "[Tessel] Banner ad has been shown."       },
        { AdKind::Banner,         1002,  "[Tessel] Banner ad has been closed."      },
        { AdKind::Banner,         -1,    "[Tessel] Banner ad error, code 2: down"   },
        { AdKind::Banner,         2001,  "[Tessel] BannerdDelegate:AD_REWARD_EARNED" },
        { AdKind::Interstitial,   1001,  "[Tessel] Interstital ad has been shown."  },
        { AdKind::Interstitial,   1002,  "[Tessel] Interstital ad has been closed." },
        { AdKind::Interstitial,   -1,    "[Tessel] Interstital ad error, code 2: down" },
        { AdKind::Interstitial,   1001,  "[Tessel] InterstitialAdDelegate:AD_OPENED" },
    };
    // clang-format on
    for (const Case& c : cases) {
        log.clear();
        services.ads.emit(c.kind, c.code, c.code == -1 ? AdError{2, "down"} : AdError{});
        EXPECT_EQ(log.count(c.line), 1) << c.line;
        // A known code logs the delegate line and its own, two in all. The banner has no line for
        // 2001, so only the delegate line remains.
        EXPECT_EQ(log.lines().size(), c.code == 2001 ? 1u : 2u) << c.line; // unknown codes add nothing
    }
}

} // namespace
} // namespace nj

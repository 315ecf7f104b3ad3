/*
 * Drives the simulated ad network frame by frame and checks what its handlers receive. A test
 * makes requests, Recorder::run() pumps the network, and the handlers store each event with the
 * frame it came on. The fixture registers one handler per ad kind before initialize(), all writing
 * into the same Recorder, so the order of events across kinds can be checked too.
 */
#include "engine/platform/SimulatedAdNetwork.h"

#include <gtest/gtest.h>

#include <vector>

namespace nj {
namespace {

// Records what each kind's handler received and on which frame.
struct Recorder {
    // clang-format off
    struct Got { AdKind kind; int code; int errorCode; int frame; };
    // clang-format on
    std::vector<Got> got;
    // Raised before each pump, so an event delivered by the first pump is recorded on frame 1.
    int frame = 0;

    AdHandler handlerFor(AdKind kind) {
        // The handler captures this, so the Recorder must stay at the same address for as long as
        // the network may call it.
        return std::make_shared<const AdEventHandler>([this, kind](const AdEvent& e) {
            got.push_back(Got{kind, e.code, e.error.code, frame});
        });
    }
    void run(SimulatedAdNetwork& ads, int frames, float dt = 1.0f / 60) {
        for (int i = 0; i < frames; ++i) {
            ++frame;
            ads.pump(dt);
        }
    }
    std::vector<int> codes() const {
        std::vector<int> out;
        for (const Got& g : got) out.push_back(g.code);
        return out;
    }
};

class SimulatedAdNetworkTest : public ::testing::Test {
protected:
    // With these settings an answer takes five pumps and a rewarded video runs for two seconds;
    // the tests below count on both.
    SimulatedAdNetworkTest() : ads(AdNetworkSettings{AdFill::Fill, 5, 1.0f, 2.0f}) {
        // Done in the constructor body because the handlers point into rec, which is declared
        // after ads and so is constructed after it.
        for (AdKind k : {AdKind::Banner, AdKind::Interstitial, AdKind::RewardedVideo})
            ads.setHandler(k, rec.handlerFor(k));
        ads.initialize();
    }
    SimulatedAdNetwork ads;
    Recorder rec;
};

TEST_F(SimulatedAdNetworkTest, BannerShowsAtItsAlignmentSomeFramesLater) {
    ads.showBanner(BannerAlignment::Top);
    // One frame short of the delay of five: neither the banner nor its event may be there yet. The
    // single pump that follows brings both.
    rec.run(ads, 4);
    EXPECT_FALSE(ads.bannerAlignment());
    EXPECT_TRUE(rec.got.empty());
    rec.run(ads, 1);
    EXPECT_EQ(ads.bannerAlignment(), BannerAlignment::Top);
    ASSERT_EQ(rec.codes(), std::vector<int>{AdEventCode::Opened});
    EXPECT_EQ(rec.got[0].frame, 5);

    ads.showBanner(BannerAlignment::Bottom);
    rec.run(ads, 5);
    EXPECT_EQ(ads.bannerAlignment(), BannerAlignment::Bottom);
    ads.showBanner(0); // an unknown code gets the default place
    rec.run(ads, 5);
    EXPECT_EQ(ads.bannerAlignment(), BannerAlignment::Bottom);
}

TEST_F(SimulatedAdNetworkTest, RewardedVideoOpensCountsDownRewardsAndClosesOnlyWhenAllowed) {
    ads.showRewardedVideo();
    rec.run(ads, 5);
    ASSERT_TRUE(ads.card());
    EXPECT_EQ(ads.card()->kind, AdKind::RewardedVideo);
    EXPECT_FALSE(ads.card()->closable);
    ads.pressClose(); // too early: ignored
    EXPECT_TRUE(ads.card());

    // Three pumps of one second each take the video past its two seconds, so the card becomes
    // closable and the reward is earned before the close.
    rec.run(ads, 3, 1.0f); // 2 s video
    EXPECT_TRUE(ads.card()->closable);
    ads.pressClose();
    EXPECT_FALSE(ads.card());
    // The card goes away at once on pressClose(), while the Closed event has until the next pump
    // to arrive.
    rec.run(ads, 1);
    EXPECT_EQ(rec.codes(), (std::vector<int>{AdEventCode::Opened, AdEventCode::RewardEarned, AdEventCode::Closed}));
    for (const auto& g : rec.got) EXPECT_EQ(g.kind, AdKind::RewardedVideo);
}

TEST_F(SimulatedAdNetworkTest, SettingsMakeRequestsFailOrNotFill) {
    // clang-format off
    struct Case { AdFill fill; int errorCode; };
    const Case cases[] = {
        //  fill            error code
        { AdFill::NoFill,   3 },
        { AdFill::Fail,     2 },
    };
    // clang-format on
    for (const Case& c : cases) {
        rec.got.clear();
        // settings() gives access to the live settings, so the fixture's network changes behaviour
        // between rows without being rebuilt.
        ads.settings().fill = c.fill;
        ads.showInterstitial();
        ads.showBanner(BannerAlignment::Top);
        rec.run(ads, 5);
        EXPECT_FALSE(ads.card());
        EXPECT_FALSE(ads.bannerAlignment());
        // Two requests were made, so exactly two errors must come back, one for each, with nothing
        // shown.
        ASSERT_EQ(rec.got.size(), 2u);
        for (const auto& g : rec.got) {
            EXPECT_EQ(g.code, AdEventCode::Error);
            EXPECT_EQ(g.errorCode, c.errorCode);
        }
    }
}

TEST_F(SimulatedAdNetworkTest, EventsGoToTheHandlerRegisteredWhenTheyArrive) {
    Recorder late;
    ads.showInterstitial();
    // The request is already pending when the handler is replaced. The event must reach the new
    // handler alone, so the network has to look the handler up on delivery and not on request.
    ads.setHandler(AdKind::Interstitial, late.handlerFor(AdKind::Interstitial)); // after the request, as the game does
    rec.run(ads, 5);
    EXPECT_TRUE(rec.got.empty());
    EXPECT_EQ(late.codes(), std::vector<int>{AdEventCode::Opened});
}

TEST_F(SimulatedAdNetworkTest, ASecondCardWhileOneIsUpAndRequestsBeforeInitialiseEndInErrors) {
    ads.showInterstitial();
    ads.showRewardedVideo();
    rec.run(ads, 5);
    ASSERT_EQ(rec.got.size(), 2u);
    EXPECT_EQ(ads.card()->kind, AdKind::Interstitial);
    // The video was requested second, yet its refusal is recorded first, ahead of the
    // interstitial's own event.
    EXPECT_EQ(rec.got[0].kind, AdKind::RewardedVideo);
    EXPECT_EQ(rec.got[0].errorCode, 4);

    // This network never gets initialize(). Its request must still be answered, once and with
    // error 1, and 30 frames leave room for a repeated event to show up.
    SimulatedAdNetwork fresh;
    Recorder r;
    fresh.setHandler(AdKind::RewardedVideo, r.handlerFor(AdKind::RewardedVideo));
    fresh.showRewardedVideo();
    r.run(fresh, 30);
    ASSERT_EQ(r.got.size(), 1u);
    EXPECT_EQ(r.got[0].errorCode, 1);
}

TEST(AdError, TextNamesCodeAndMessage) {
    EXPECT_EQ((AdError{}).text(), "code 0: no error");
    EXPECT_EQ((AdError{3, "no fill"}).text(), "code 3: no fill");
    EXPECT_STREQ(adEventName(AdEventCode::RewardEarned), "AD_REWARD_EARNED");
}

} // namespace
} // namespace nj

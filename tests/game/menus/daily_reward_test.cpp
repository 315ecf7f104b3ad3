// DailyReward with TimeManager on a small board of seven slots (amounts 50, 25, 0, 1, 100, 200,
// 500): when the next slot becomes available (calendar order across a year end, a clock set
// back, missed days, the end of a cycle), what a claim pays (single, double by video, pressed
// twice or both, amounts that fly no coin, a coin effect whose clip lost its event) and how any
// stored value is read.
#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/ScriptedPlatform.h"
#include "engine/prefs/Prefs.h"
#include "game/effects/FlyingCoin.h"
#include "game/menus/ClockText.h"
#include "game/menus/DailyReward.h"
#include "game/menus/MainMenu.h"
#include "game/menus/TimeManager.h"
#include "game/services/AdsManager.h"
#include "tests/support/RefusingFileStore.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TestPaths.h"

#include <fstream>

#include <string>

namespace nj {
namespace {

std::string slotJson(int day) {
    const std::string d = std::to_string(day);
    return R"({ "name": "Day)" + d + R"(", "children": [
        { "id": "text-)" +
           d + R"(", "name": "Amount", "components": [ { "type": "Text" } ] },
        { "id": "lock-)" +
           d + R"(", "name": "Lock" },
        { "id": "shine-)" +
           d + R"(", "name": "Shine", "components": [ { "type": "Animator", "enabled": false } ] },
        { "id": "claimed-)" +
           d + R"(", "name": "Claimed", "active": false } ] })";
}

std::string boardScene(const std::string& coinEffectClip = "Animations/CoinEffect") {
    const int amounts[] = {50, 25, 0, 1, 100, 200, 500};
    std::string slots, rewards;
    for (int day = 1; day <= 7; ++day) {
        const std::string d = std::to_string(day);
        slots += (day > 1 ? ", " : "") + slotJson(day);
        rewards += std::string(day > 1 ? ", " : "") + R"({ "rewardAmount": )" + std::to_string(amounts[day - 1]) +
                   R"(, "showText": "#text-)" + d + R"(", "lockImage": "#lock-)" + d +
                   R"(", "shineAnimation": "#shine-)" + d + R"(", "claimedImage": "#claimed-)" + d + R"(" })";
    }
    return R"({ "objects": [
  { "name": "Clock", "components": [ { "type": "TimeManager" } ] },
  { "name": "Ads", "components": [ { "type": "AdsManager" } ] },
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "id": "panel", "name": "Panel", "active": false,
      "components": [ { "type": "RectTransform", "fields": { "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0] } } ],
      "children": [
        { "name": "Board", "children": [ )" +
           slots + R"(,
          { "id": "claim", "name": "Claim", "components": [ { "type": "Button" } ] },
          { "id": "double", "name": "Double", "components": [ { "type": "Button" } ] } ] },
        { "name": "CoinEffect", "active": false,
          "components": [ { "type": "RectTransform", "fields": { "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0] } },
                          { "type": "Animator", "fields": { "clips": [")" +
           coinEffectClip + R"("] } },
                          { "type": "AnimationEventsScript" } ],
          "children": [
            { "name": "CoinSpawner", "components": [ { "type": "RectTransform" } ] },
            { "name": "CashBar", "components": [ { "type": "RectTransform" } ], "children": [
              { "id": "coins", "name": "Amount", "components": [ { "type": "Text" } ] } ] } ] } ] } ] },
  { "name": "Menu", "components": [ { "type": "MainMenu", "fields": {
      "dailyRewardPanel": "#panel", "coinTexts": ["#coins"] } } ] },
  { "name": "DailyReward", "components": [ { "type": "DailyReward", "fields": {
      "coinTemplate": "Shared/RewardCoin", "claimButton": "#claim", "doubleButton": "#double",
      "rewards": [ )" +
           rewards + R"( ] } } ] } ] })";
}

LocalDateTime at(const char* text) { return *LocalDateTime::parse(text); }

class DailyRewardTest : public test::SceneFixture {
protected:
    DailyRewardTest() {
        freshStore();
        AdsManager::typeOfReward = 0;
    }
    ~DailyRewardTest() override { Prefs::use(nullptr); }

    /// A claim of `day` made at `when` ("MM-dd-yyyy/HH:mm:ss"), slots 1..day claimed.
    void storeClaim(int day, const char* when) {
        const LocalDateTime t = at(when);
        store().setString("_timer", t.format().substr(11));
        store().setInt("_date", dateNumber(t.format().substr(0, 10)));
        store().setInt("DayCount", day);
        for (int d = 1; d <= day; ++d) store().setInt("Day" + std::to_string(d), 1);
    }
    /// Opens the menu at `now` and lets the first check and any coin shower finish.
    DailyReward& open(const char* now) {
        services.clock.set(at(now));
        load(boardScene());
        step(3);
        return *DailyReward::instance;
    }
    bool panelShown() { return scene().find("Canvas/Panel") != nullptr; }
    void press(const char* control) {
        DailyReward& reward = *DailyReward::instance;
        if (std::string(control) == "claim") reward.onClaimPressed();
        if (std::string(control) == "double") {
            reward.askForDoubleReward();
            services.ads.emit(AdKind::RewardedVideo, AdEventCode::Opened);
        }
        if (std::string(control) == "video") services.ads.emit(AdKind::RewardedVideo, AdEventCode::Opened);
        step();
    }
    /// Runs until the coin shower has ended (250 coins of slot 7 are made one a frame).
    void finishShower() { simulate(6.0); }

    /// An empty store for the next case of a table.
    void freshStore() {
        store_ = std::make_unique<PreferenceStore>();
        Prefs::use(store_.get());
    }
    PreferenceStore& store() { return *store_; }

    std::unique_ptr<PreferenceStore> store_;
    ScriptedPlatform services;
};

TEST(ClockTextTest, DateNumbersAreComparedAsCalendarDates) {
    struct Case {
        const char* earlier;
        const char* later;
    };
    // clang-format off
    const Case cases[] = {
        //  earlier          later
        {   "12-31-2026",    "01-01-2027"   },   // across a year end: 12312026 > 1012027 as plain numbers
        {   "03-12-2024",    "03-13-2024"   },
        {   "09-30-2024",    "10-01-2024"   },   // a one-digit month against a two-digit one
        {   "02-28-2024",    "02-29-2024"   },   // a leap day
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.earlier);
        const int a = dateNumber(c.earlier), b = dateNumber(c.later);
        EXPECT_LT(compareDateNumbers(a, b), 0);
        EXPECT_GT(compareDateNumbers(b, a), 0);
        EXPECT_EQ(compareDateNumbers(a, a), 0);
    }
    EXPECT_EQ(dateNumber("03-12-2024"), 3122024);
    EXPECT_EQ(dateNumber("12-31-2024"), 12312024);
    for (int broken : {0, -5, 99, 13322026, 2302024}) EXPECT_FALSE(isDateNumber(broken)) << broken;
    EXPECT_TRUE(isDateNumber(2292024));
    EXPECT_FALSE(isDateNumber(2292023)) << "no 29 February in 2023";
    EXPECT_EQ(secondsOfDay("23:59:59"), 86399);
    for (const char* broken : {"", "24:00:00", "12:60:00", "1:00:00", "ab:cd:ef", "Standby"})
        EXPECT_FALSE(secondsOfDay(broken)) << broken;
}

TEST_F(DailyRewardTest, TheNextSlotOpensOnALaterCalendarDateOnly) {
    struct Case {
        int claimedDay; // 0: fresh install
        const char* claimAt;
        const char* now;
        int offered; // 0: the panel stays closed
    };
    // clang-format off
    const Case cases[] = {
        //  claimed  claim at                 now                      offered
        {   0,       "",                      "03-12-2024/09:00:00",   1  },   // fresh install
        {   1,       "12-31-2026/23:58:00",   "01-01-2027/00:00:30",   2  },   // a minute after midnight, across a year end
        {   1,       "03-12-2024/00:05:00",   "03-12-2024/23:59:00",   0  },   // the same date, however late
        {   2,       "01-01-2027/00:00:30",   "12-30-2026/12:00:00",   0  },   // the clock set back
        {   2,       "03-12-2024/00:00:00",   "03-12-2024/23:59:59",   3  },   // the one same-day case: a full wait
        {   3,       "03-01-2024/10:00:00",   "03-12-2024/09:00:00",   4  },   // missed days: still only the next slot
        {   6,       "03-11-2024/10:00:00",   "03-12-2024/09:00:00",   7  },
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        freshStore();
        if (c.claimedDay) storeClaim(c.claimedDay, c.claimAt);
        DailyReward& reward = open(c.now);
        EXPECT_EQ(panelShown(), c.offered != 0);
        EXPECT_EQ(reward.rewardOnOffer(), c.offered != 0);
        if (c.offered) {
            EXPECT_EQ(reward.dayCount, c.offered);
        }
    }
}

TEST_F(DailyRewardTest, ASceneGoingStraightIntoPlayKeepsTheSlotForTheGarage) {
    // A restart or the next level ("restartPrefs" 1) skips the garage: the panel must not open
    // over the level's run-up; the slot stays on offer, and the garage after it opens the panel.
    for (const bool intoPlay : {false, true}) {
        SCOPED_TRACE(intoPlay ? "straight into play" : "the garage");
        freshStore();
        storeClaim(1, "12-31-2026/23:58:00");
        if (intoPlay) store().setInt("restartPrefs", 1);
        DailyReward& reward = open("01-01-2027/00:00:30");
        EXPECT_TRUE(reward.rewardOnOffer());
        EXPECT_EQ(panelShown(), !intoPlay);
    }
}

TEST_F(DailyRewardTest, AClaimPaysItsSlotOnceWhateverIsPressed) {
    struct Case {
        std::vector<const char*> presses;
        int paid; // coins for slot 1 (50)
    };
    // clang-format off
    const Case cases[] = {
        //  presses                           paid
        {   {"claim"},                        50    },
        {   {"double"},                       100   },   // the video opens: double, once
        {   {"claim", "claim"},               50    },   // the second press finds nothing on offer
        {   {"double", "video"},              100   },   // the service reports the opened event twice
        {   {"double", "claim"},              100   },
        {   {"claim", "double"},              50    },   // the double button no longer asks for a video
        {   {"claim", "video"},               100   },   // a video asked for before the claim opens after it
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.presses.size() << " presses, first " << c.presses[0]);
        freshStore();
        store().setInt("totalCoins", 10);
        DailyReward& reward = open("03-12-2024/09:00:00");
        ASSERT_TRUE(reward.rewardOnOffer());
        // A video asked for while the slot was on offer, opening only after the claim.
        const bool videoBeforeClaim = std::string(c.presses[0]) == "claim" && std::string(c.presses.back()) == "video";
        if (videoBeforeClaim) reward.askForDoubleReward();
        const int videos = services.ads.videoRequests();
        for (const char* p : c.presses) press(p);
        finishShower();
        EXPECT_EQ(store().getInt("totalCoins"), 10 + c.paid);
        EXPECT_EQ(store().getInt("DayCount"), 1);
        EXPECT_EQ(store().getInt("Day1"), 1);
        EXPECT_EQ(store().getString("_timer"), "09:00:00");
        EXPECT_EQ(store().getInt("_date"), 3122024);
        EXPECT_FALSE(panelShown()) << "the shower closes the panel";
        EXPECT_LE(services.ads.videoRequests() - videos, 1);
    }
}

TEST_F(DailyRewardTest, TheShowerFliesHalfTheCoinsAndCountsAllOfThem) {
    struct Case {
        int day;   // slot claimed (amounts 50, 25, 0, 1, 100, 200, 500)
        int flown; // coins made
        int counted;
    };
    // clang-format off
    const Case cases[] = {
        //  day   flown   counted
        {   1,    25,     50   },
        {   2,    12,     25   },
        {   3,    0,      0    },
        {   4,    0,      1    },   // no coin flies, the coin is counted all the same
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        freshStore();
        if (c.day > 1) storeClaim(c.day - 1, "03-11-2024/10:00:00");
        DailyReward& reward = open("03-12-2024/09:00:00");
        ASSERT_EQ(reward.dayCount, c.day);
        reward.onClaimPressed();
        simulate(0.9); // the coin effect's event has fired and the coins are made, none gone yet
        SceneObject* spawner = scene().find("Canvas/Panel/CoinEffect/CoinSpawner");
        ASSERT_TRUE(spawner);
        EXPECT_EQ(int(spawner->getComponentsInChildren<FlyingCoin>(true).size()), c.flown);
        finishShower();
        EXPECT_EQ(store().getInt("totalCoins"), c.counted);
        EXPECT_EQ(scene().find("Canvas/Panel/CoinEffect"), nullptr);
    }
}

TEST_F(DailyRewardTest, ACoinEffectWithoutItsEventSaysSoAndTheClaimStillEnds) {
    // A designer's clip that lost its spawnCoins event: the shower starts at the claim.
    test::TempDir content;
    std::filesystem::create_directories(content / "Animations");
    std::ofstream(content / "Animations/QuietCoins.json") << R"({ "name": "quietCoins", "length": 0.4, "events": [],
                "tracks": [ { "path": "CashBar", "property": "scale", "keys": [[0, [1, 1, 1]]] } ] })";
    std::vector<std::filesystem::path> roots = Content::defaultRoots();
    roots.insert(roots.begin(), content.path());
    Content::setRoots(roots);
    LogCapture log;
    services.clock.set(at("03-12-2024/09:00:00"));
    load(boardScene("Animations/QuietCoins"));
    step(3);
    DailyReward& reward = *DailyReward::instance;
    ASSERT_TRUE(panelShown());
    reward.onClaimPressed();
    EXPECT_TRUE(log.contains("\"quietCoins\" has no SpawnCoins event"));
    finishShower();
    EXPECT_EQ(store().getInt("totalCoins"), 50);
    EXPECT_EQ(MainMenu::instance->coinTexts[0]->text, "50") << "counted up";
    EXPECT_FALSE(panelShown()) << "the panel closes as after any shower";
    Content::setRoots(Content::defaultRoots());
}

TEST_F(DailyRewardTest, TheSeventhClaimPaysAndStartsANewCycle) {
    storeClaim(6, "03-11-2024/10:00:00");
    DailyReward& reward = open("03-12-2024/09:00:00");
    ASSERT_EQ(reward.dayCount, 7);
    reward.onClaimPressed();
    EXPECT_EQ(store().getInt("DayCount", -1), 0);
    for (int d = 1; d <= 7; ++d) EXPECT_EQ(store().getInt("Day" + std::to_string(d), -1), 0) << d;
    finishShower();
    EXPECT_EQ(store().getInt("totalCoins"), 500);

    services.clock.set(at("03-13-2024/09:00:00"));
    load(boardScene());
    step(3);
    EXPECT_EQ(DailyReward::instance->dayCount, 1) << "the next day offers slot 1";
}

TEST_F(DailyRewardTest, AClaimStoresItsKeysInOneCommit) {
    struct Case {
        int claimedDay;      // slots claimed before, yesterday
        const char* refused; // the key the file refuses
        const char* kept;    // a key of the same claim that must keep its value on the file
    };
    // clang-format off
    const Case cases[] = {
        //  claimed  refused      kept
        {   0,       "Day1",      "DayCount"},   // no day count without its flag
        {   0,       "DayCount",  "Day1"},       // no flag without its day count
        {   0,       "_timer",    "Day1"},       // no claim without the wait for the next
        {   0,       "totalCoins", "Day1"},      // no claim without its coins, nor coins without it
        {   6,       "Day7",      "DayCount"},   // the seventh claim and the new cycle land together
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.refused) + " after day " + std::to_string(c.claimedDay));
        test::RefusingFileStore file;
        if (c.claimedDay) {
            const LocalDateTime t = at("03-11-2024/10:00:00");
            Prefs::setString("_timer", t.format().substr(11));
            Prefs::setInt("_date", dateNumber(t.format().substr(0, 10)));
            Prefs::setInt("DayCount", c.claimedDay);
            for (int d = 1; d <= c.claimedDay; ++d) Prefs::setInt("Day" + std::to_string(d), 1);
        }
        open("03-12-2024/09:00:00");
        const int keptBefore = file.intOnFile(c.kept);
        const std::string timerBefore = file.stringOnFile("_timer");
        file.refuse(c.refused);
        {
            LogCapture quiet;
            press("claim");
        }
        const int coins = c.claimedDay == 6 ? 500 : 50; // slot 7's, slot 1's
        EXPECT_EQ(Prefs::getInt("totalCoins"), coins) << "stored with the claim, before the shower";
        EXPECT_EQ(file.intOnFile(c.kept), keptBefore);
        EXPECT_EQ(file.stringOnFile("_timer"), timerBefore);
        file.acceptAll();
        Prefs::setInt("level", 1); // the next write takes the claim along, whole
        EXPECT_EQ(file.intOnFile("DayCount"), c.claimedDay == 6 ? 0 : c.claimedDay + 1);
        EXPECT_EQ(file.intOnFile("Day1"), c.claimedDay == 6 ? 0 : 1);
        EXPECT_NE(file.stringOnFile("_timer"), timerBefore);
        EXPECT_EQ(file.intOnFile("totalCoins"), coins);
        freshStore();
    }
}

TEST_F(DailyRewardTest, TheCountdownOpensTheNextSlotWhileTheMenuStaysOpen) {
    DailyReward& reward = open("03-12-2024/10:00:00");
    reward.onClaimPressed();
    finishShower();
    ASSERT_FALSE(reward.rewardOnOffer());
    // A day on: the clock and the game's own time both move (game time at 20,000 x: 333 s a frame).
    services.clock.advance(86400);
    Time::setTimeScale(20000);
    simulate(3.0);
    EXPECT_FALSE(reward.rewardOnOffer()) << "the countdown has not run out yet";
    simulate(2.0);
    Time::setTimeScale(1);
    EXPECT_TRUE(reward.rewardOnOffer());
    EXPECT_EQ(reward.dayCount, 2);
    EXPECT_TRUE(panelShown());
}

TEST_F(DailyRewardTest, ADoubledClaimLeavesTheNextPlainClaimPayingItsSlotOnce) {
    store().setInt("totalCoins", 10);
    DailyReward& reward = open("03-12-2024/10:00:00");
    press("double");
    finishShower();
    ASSERT_EQ(store().getInt("totalCoins"), 10 + 100) << "slot 1 doubled";
    // A day on with the menu still open: the same component offers slot 2 (25 coins).
    services.clock.advance(86400);
    Time::setTimeScale(20000);
    simulate(5.0);
    Time::setTimeScale(1);
    ASSERT_TRUE(reward.rewardOnOffer());
    press("claim");
    finishShower();
    EXPECT_EQ(store().getInt("totalCoins"), 10 + 100 + 25) << "the doubling was for slot 1 only";
}

TEST_F(DailyRewardTest, AnyStoredValueIsReadSafely) {
    struct Case {
        const char* timer; // nullptr: stored as an int instead
        int date;
        int dayCount;
        int offered;      // 0: nothing on offer now
        bool waitFromNow; // the wait restarts: "_timer" and "_date" hold now
    };
    // clang-format off
    const Case cases[] = {
        //  _timer        _date        DayCount   offered   wait from now
        {   "25:61:00",   3112024,     2,         0,        true   },   // not a time of day
        {   "soon",       3112024,     2,         0,        true   },
        {   nullptr,      3112024,     2,         0,        true   },   // a number where a text belongs: not a fresh install
        {   "Standby",    3112024,     2,         0,        true   },   // a claim whose time was never taken
        {   "10:00:00",   0,           2,         0,        true   },   // no date
        {   "10:00:00",   13322026,    2,         0,        true   },   // month 13
        {   "10:00:00",   -5,          2,         0,        true   },
        {   "10:00:00",   3112024,     -3,        1,        false  },   // a count below 0: a new cycle
        {   "10:00:00",   3112024,     99,        1,        false  },   // above 7: a new cycle
        {   "10:00:00",   3112024,     7,         1,        false  },   // 7: the cycle's end
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.timer ? c.timer : "int") << " " << c.date << " " << c.dayCount);
        freshStore();
        if (c.timer)
            store().setString("_timer", c.timer);
        else
            store().setInt("_timer", 5);
        store().setInt("_date", c.date);
        store().setInt("DayCount", c.dayCount);
        DailyReward& reward = open("03-12-2024/09:00:00");
        EXPECT_EQ(reward.rewardOnOffer(), c.offered != 0);
        if (c.offered) {
            EXPECT_EQ(reward.dayCount, c.offered);
        }
        if (c.waitFromNow) {
            EXPECT_EQ(store().getString("_timer"), "09:00:00");
            EXPECT_EQ(store().getInt("_date"), 3122024);
        }
        const int count = store().getInt("DayCount", -1);
        EXPECT_TRUE(count >= 0 && count <= 6) << count;
        reward.onClaimPressed();
        finishShower();
        EXPECT_EQ(store().getInt("totalCoins"), c.offered ? 50 : 0) << "at most the slot on offer is paid";
    }
}

TEST_F(DailyRewardTest, TheClockIsKeptAcrossLoadsAndASecondOneGoes) {
    open("03-12-2024/09:00:00");
    TimeManager* clock = TimeManager::sharedInstance.get();
    ASSERT_TRUE(clock);
    EXPECT_EQ(clock->getCurrentTimeNow(), "09:00:00");
    EXPECT_EQ(clock->getCurrentDateNow(), 3122024);
    load(boardScene()); // carries its own TimeManager, which gives way
    step(3);
    EXPECT_EQ(TimeManager::sharedInstance.get(), clock);
    EXPECT_EQ(scene().find("Clock"), nullptr);
    EXPECT_TRUE(SceneManager::persistentScene().find("Clock"));
}

TEST_F(DailyRewardTest, LeavingBeforeTheShowerStillPaysTheClaim) {
    DailyReward& reward = open("03-12-2024/09:00:00");
    reward.onClaimPressed();
    load(boardScene()); // before the coin effect's event
    EXPECT_EQ(store().getInt("totalCoins"), 50);
    freshStore();
    DailyReward& next = open("03-12-2024/09:00:00");
    next.onClaimPressed();
    next.closePanel(); // closed before the event: counted now
    simulate(1.5);
    EXPECT_EQ(store().getInt("totalCoins"), 50);
}

} // namespace
} // namespace nj

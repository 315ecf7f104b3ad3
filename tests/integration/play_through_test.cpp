// A whole play-through of the first game scene as a player goes through it, pressing the real
// controls of Casel with a scripted clock and advert service: from a fresh install, claim the
// daily reward, win level 0 (the review prompt comes on the garage after it), try a locked truck by video and lose by
// time-out, skip that level by video, buy a truck with coins, unlock another by adverts, pause
// and resume, lose and restart, and claim the next day's reward doubled by video. Every key the
// store holds at the end is checked.
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/ScriptedPlatform.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneReader.h"
#include "game/menus/DailyReward.h"
#include "game/menus/PlayerSelection.h"
#include "game/menus/PlayersUnlockController.h"
#include "game/play/GameManager.h"
#include "game/services/AdsManager.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/ScriptRun.h"
#include "tools/levels/ControlPress.h"
#include "tools/levels/NeedleZone.h"

#include <cmath>
#include <map>

namespace nj {
namespace {

constexpr const char* garage = "MainMenu/MenuCanvas/GaragePanel/";

class PlayThroughTest : public test::SceneFixture {
protected:
    PlayThroughTest() {
        Prefs::use(&store);
        PlayersUnlockController::Try = false;
        PlayerSelection::Try = false;
        AdsManager::typeOfReward = 0;
        services.clock.set(*LocalDateTime::parse("12-31-2026/23:58:00"));
        SceneManager::setSource(std::make_shared<SceneReader>());
    }
    ~PlayThroughTest() override {
        Time::setTimeScale(1);
        PlayersUnlockController::Try = false;
        Prefs::use(nullptr);
    }

    /// Runs frames until `done` holds, at most `seconds`; false when it never did.
    template <typename Done> bool until(Done done, double seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (done()) return true;
            step();
        }
        return done();
    }
    /// Waits for the control bound to `action` to be there for a finger, and presses it.
    void press(const char* action, double within = 15) {
        ASSERT_TRUE(until([&] { return controlPoint(scene(), action).has_value(); }, within)) << action;
        pressAt(*controlPoint(scene(), action));
        step(2);
    }
    void click(const std::string& path) {
        test::runScript("0.05 click " + path + "\n", 0.2, [this] { step(); });
    }
    /// The advert service reports the requested rewarded video opened.
    void videoOpens() {
        services.ads.emit(AdKind::RewardedVideo, AdEventCode::Opened);
        step();
    }
    /// A scene load has replaced the running scene and the garage's trucks stand.
    void reloaded(const Scene* before) {
        ASSERT_TRUE(until([&] { return SceneManager::activeScene() != before; }, 2)) << "no reload";
        simulate(1.0);
    }
    GameManager::Outcome outcome() {
        return GameManager::instance ? GameManager::instance->outcome() : GameManager::Outcome::Running;
    }
    bool shown(const std::string& path) { return scene().find(path) != nullptr; }

    PreferenceStore store;
    ScriptedPlatform services;
};

TEST_F(PlayThroughTest, AFreshInstallToTheNextDaysDoubleReward) {
    ASSERT_TRUE(SceneManager::openNow("Casel"));
    simulate(1.0);

    // Day 1, claimed as it opens over the garage.
    ASSERT_TRUE(shown("MainMenu/MenuCanvas/DailyRewardPanel"));
    press("DailyReward.RewardClicked");
    EXPECT_TRUE(until([&] { return !shown("MainMenu/MenuCanvas/DailyRewardPanel"); }, 4)) << "the shower closes it";
    EXPECT_EQ(store.getInt("totalCoins"), 50);

    // Level 0, won with a centred press; the review prompt follows the win.
    press("PlayersUnlockController.PlayTheGame");
    press("GameManager.TaptoPlay");
    simulate(0.5); // the needle starts its swing
    ASSERT_TRUE(until([&] { return std::abs(needleZ(scene(), "pin").value_or(1)) <= 0.15f; }, 3));
    press("GameManager.TruckBoost");
    ASSERT_TRUE(until([&] { return outcome() != GameManager::Outcome::Running; }, 20));
    EXPECT_EQ(outcome(), GameManager::Outcome::Won);
    ASSERT_TRUE(until([&] { return controlPoint(scene(), "GameManager.NextLevel").has_value(); }, 12));
    simulate(1.0);
    EXPECT_TRUE(services.review.requests().empty()) << "the review prompt waits for the garage";
    EXPECT_EQ(store.getInt("totalCoins"), 100);

    // Home, then a locked truck tried once by video: it times out on level 1.
    const Scene* before = SceneManager::activeScene();
    press("GameManager.GoToHome");
    reloaded(before);
    EXPECT_FALSE(shown("MainMenu/MenuCanvas/DailyRewardPanel")) << "the same day offers nothing more";
    EXPECT_TRUE(until([&] { return services.review.requests().size() == 1u; }, 2)) << "the review prompt on the garage";
    click(std::string(garage) + "TruckStrip/Truck1");
    click(std::string(garage) + "TryOnceBtn");
    EXPECT_EQ(AdsManager::typeOfReward, 1);
    videoOpens();
    EXPECT_TRUE(PlayersUnlockController::Try);
    press("PlayersUnlockController.PlayTheGame");
    ASSERT_TRUE(GameManager::instance) << "no level play after the garage's play";
    EXPECT_EQ(GameManager::instance->truckNumber(), 1);
    press("GameManager.TaptoPlay");
    ASSERT_TRUE(until([&] { return outcome() != GameManager::Outcome::Running; }, 10));
    EXPECT_EQ(outcome(), GameManager::Outcome::TimedOut);

    // The lost level skipped by video: level 2 is stored, the garage opens without the trial.
    press("GameManager.SkipBtnListener");
    EXPECT_EQ(AdsManager::typeOfReward, 4);
    before = SceneManager::activeScene();
    videoOpens();
    reloaded(before);
    EXPECT_EQ(store.getInt("level"), 2);
    EXPECT_FALSE(PlayersUnlockController::Try);

    // 100 free coins by video, then truck 1 bought for 150.
    click(std::string(garage) + "CoinBar/AddCoins");
    click("MainMenu/MenuCanvas/FreeCoinsPanel/Card/WatchBtn");
    videoOpens();
    EXPECT_EQ(store.getInt("totalCoins"), 200);
    click(std::string(garage) + "TruckStrip/Truck1");
    click(std::string(garage) + "UnlockBtn");
    EXPECT_EQ(store.getInt("totalCoins"), 50);

    // Truck 2 unlocked by watching its three adverts.
    click(std::string(garage) + "TruckStrip/Truck2");
    for (int advert = 0; advert < 3; ++advert) {
        click(std::string(garage) + "WatchAdToUnlockBtn");
        videoOpens();
    }
    EXPECT_EQ(store.getInt("unlockplayer2"), 1);

    // Level 2 with truck 2: paused and resumed in the countdown, lost, restarted straight into play.
    press("PlayersUnlockController.PlayTheGame");
    press("GameManager.TaptoPlay");
    press("GameManager.PauseFun");
    EXPECT_EQ(Time::timeScale(), 0);
    simulate(1.0);
    EXPECT_EQ(outcome(), GameManager::Outcome::Running) << "the countdown holds while paused";
    press("GameManager.ResumeFun");
    EXPECT_EQ(Time::timeScale(), 1);
    ASSERT_TRUE(until([&] { return outcome() != GameManager::Outcome::Running; }, 10));
    EXPECT_EQ(outcome(), GameManager::Outcome::TimedOut);
    before = SceneManager::activeScene();
    press("GameManager.Restart");
    reloaded(before);
    ASSERT_TRUE(GameManager::instance && GameManager::instance->object().activeInHierarchy()) << "straight into play";
    EXPECT_EQ(GameManager::instance->level(), 2);

    // The next calendar day: the game starts again and day 2 is claimed doubled by video.
    services.clock.set(*LocalDateTime::parse("01-01-2027/00:00:30"));
    before = SceneManager::activeScene();
    SceneManager::loadScene("Casel");
    reloaded(before);
    ASSERT_TRUE(shown("MainMenu/MenuCanvas/DailyRewardPanel"));
    press("DailyReward.DoubleRewardBtnListener");
    EXPECT_EQ(AdsManager::typeOfReward, 5);
    videoOpens();
    EXPECT_TRUE(until([&] { return !shown("MainMenu/MenuCanvas/DailyRewardPanel"); }, 4));

    using Value = PrefValue;
    // clang-format off
    const std::map<std::string, Value> expected = {
        {"CurrentTheme",           0},                       // the theme a start opens: Casel, played here
        {"Day1",                   1},                       // claimed on 31 December
        {"Day2",                   1},                       // claimed on 1 January
        {"DayCount",               2},
        {"SelfAdNo",               3},                       // five game-scene starts; the banner came at the third
        {"TotalAdsViewForUnlock2", 1},                       // the third advert unlocked it and left the count at 1
        {"_date",                  1012027},
        {"_timer",                 std::string("00:00:30")},
        {"finalLevel1",            2},                       // level 0 won, level 1 skipped: both open the next
        {"level",                  2},
        {"restartPrefs",           0},
        {"selectedPlayer",         2},                       // the truck unlocked by adverts is selected
        {"stars1",                 std::string("2000000000")}, // level 0 won by the player pressing at |z| <= 0.15: 2 stars
        {"totalCoins",             200},                     // 50 day 1 + 50 won + 100 free - 150 truck 1 + 2 x 75 day 2
        {"unlockplayer1",          1},
        {"unlockplayer2",          1},
    };
    // clang-format on
    std::map<std::string, Value> stored;
    for (const auto& [key, value] : store.entries()) stored[key] = value;
    EXPECT_EQ(stored, expected);
}

} // namespace
} // namespace nj

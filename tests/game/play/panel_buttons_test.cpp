// The panels' buttons: pause and resume, and every way out of a level with the scene it loads
// and the keys it leaves for the reloaded scene (restart and next level skip the garage); the
// skip button's rewarded video and its pay-out through the reward dispatch.
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/vehicle/VehicleController.h"
#include "game/menus/PlayersUnlockController.h"
#include "game/services/AdsManager.h"
#include "tests/game/play/PlaySceneFixture.h"

namespace nj {
namespace {

class PanelButtonsTest : public test::PlaySceneFixture {
protected:
    /// Runs frames until the scene has been replaced (at most a second).
    std::string sceneAfterLoad(const Scene* before) {
        for (int i = 0; i < 60 && SceneManager::activeScene() == before; ++i) step();
        return SceneManager::activeScene() == before ? "(no load)" : SceneManager::activeSceneName();
    }
};

TEST_F(PanelButtonsTest, PauseFreezesTheGameAndResumeGoesOn) {
    GameManager& gm = play();
    gm.pause();
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(shown("Canvas/Pause"));
    gm.resume();
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(shown("Canvas/Pause"));
}

TEST_F(PanelButtonsTest, EveryWayOutLoadsItsSceneAndLeavesItsKeys) {
    enum Action { Restart, PlayAgain, NextLevel, NextLevelTrial, Next, SkipLevel, GoToHome, RewardFour };
    struct WayOut {
        const char* name;
        Action action;
        int level;
        const char* scene; // loaded next
        int storedLevel;   // "level" after; -1: as before the action
        int restart;       // "restartPrefs" after; 0 also when absent
    };
    // clang-format off
    const WayOut cases[] = {
        // name                      action          level  scene        level  restart
        {  "restart",                Restart,        3,     "PlayTest",  3,     1 },   // straight back in
        {  "play again",             PlayAgain,      3,     "PlayTest",  3,     0 },   // via the garage
        {  "next level",             NextLevel,      3,     "PlayTest",  4,     1 },
        {  "next level on level 5",  NextLevel,      5,     "PlayTest",  6,     1 },   // the second load changes nothing
        {  "next level, a trial",    NextLevelTrial, 3,     "PlayTest",  -1,    0 },   // the garage ends the trial
        {  "next level on the last", NextLevel,      9,     "PlayTest",  -1,    0 },   // home instead
        {  "next",                   Next,           3,     "PlayTest",  4,     0 },
        {  "next on level 9",        Next,           9,     "Start",     -1,    0 },   // back to the start of the game
        {  "skip",                   SkipLevel,      3,     "PlayTest",  4,     0 },
        {  "home",                   GoToHome,       3,     "PlayTest",  -1,    0 },
        {  "skip by video",          RewardFour,     3,     "PlayTest",  4,     0 },
    };
    // clang-format on
    for (const WayOut& c : cases) {
        SCOPED_TRACE(c.name);
        freshStore();
        Prefs::setInt("level", c.level);
        GameManager& gm = play();
        gm.pause();
        Prefs::setInt("level", 77); // what a win would have stored, to see who writes it
        const Scene* before = SceneManager::activeScene();
        PlayersUnlockController::Try = c.action == NextLevelTrial;
        switch (c.action) {
        case Restart: gm.restart(); break;
        case PlayAgain: gm.replay(); break;
        case NextLevel:
        case NextLevelTrial: gm.nextLevel(); break;
        case Next: gm.nextInSceneOrStart(); break;
        case SkipLevel: gm.skipLevel(); break;
        case GoToHome: gm.goHome(); break;
        case RewardFour:
            gm.askToSkipLevel();
            services.ads.emit(AdKind::RewardedVideo, 1001);
            break;
        }
        const bool backToPlay = c.action == Restart || c.action == PlayAgain || c.action == GoToHome;
        if (backToPlay) {
            EXPECT_EQ(Time::timeScale(), 1) << "leaving a paused level unpauses";
        }
        EXPECT_EQ(sceneAfterLoad(before), c.scene);
        EXPECT_EQ(Prefs::getInt("level"), c.storedLevel < 0 ? 77 : c.storedLevel);
        EXPECT_EQ(Prefs::getInt("restartPrefs"), c.restart);
        Time::setTimeScale(1);
        PlayersUnlockController::Try = false;
    }
}

TEST_F(PanelButtonsTest, NextLevelKeepsTheGaragesTruckAndShowsTheLoadingPanel) {
    GameManager& gm = play();
    SceneObject& garageObject = SceneManager::activeScene()->createObject("Garage");
    garageObject.setActive(false); // only its fields: the garage itself does not run here
    auto& garage = garageObject.addComponent<PlayersUnlockController>();
    PlayersUnlockController::instance = &garage;
    garage.shownTruck = 2;
    find("Canvas/Win").setActive(true);
    gm.nextLevel();
    EXPECT_EQ(Prefs::getInt("selectedPlayer"), 2);
    EXPECT_TRUE(shown("Canvas/Loading"));
    EXPECT_FALSE(shown("Canvas/Win"));
}

TEST_F(PanelButtonsTest, HomeShowsTheGarageAndEveryTruckWithItsThrottleClosed) {
    GameManager& gm = play();
    gm.tapToPlay();
    find("Canvas/Fail").setActive(true);
    gm.goHome();
    EXPECT_TRUE(shown("Canvas/Loading"));
    EXPECT_TRUE(shown("Canvas/GaragePanel"));
    EXPECT_TRUE(shown("Showroom"));
    EXPECT_FALSE(shown("Canvas/PlayScreen"));
    EXPECT_FALSE(shown("Canvas/Fail"));
    EXPECT_FALSE(shown("Levels/Level0"));
    for (int i = 0; i < truckCount; ++i) {
        EXPECT_TRUE(truck(i).activeSelf());
        EXPECT_EQ(truck(i).getComponent<VehicleController>()->throttleInput, 0);
    }
}

TEST_F(PanelButtonsTest, SkipAsksForTheSkipVideoOnlyWithANetwork) {
    // clang-format off
    struct SkipCase { bool network; int videos; };
    const SkipCase cases[] = {
        //  network  videos requested
        {   true,    1 },
        {   false,   0 },   // silently nothing
    };
    // clang-format on
    for (const SkipCase& c : cases) {
        GameManager& gm = play();
        services.network.set(c.network);
        const int before = services.ads.videoRequests();
        gm.askToSkipLevel();
        EXPECT_EQ(services.ads.videoRequests() - before, c.videos) << "network " << c.network;
        if (c.videos) {
            EXPECT_EQ(AdsManager::typeOfReward, 4);
        }
    }
}

TEST_F(PanelButtonsTest, SkipRewardWithoutLevelPlayIsDropped) {
    play().askToSkipLevel();
    SceneManager::activeScene()->destroy(find("LevelPlay"));
    step();
    Prefs::setInt("level", 5);
    const Scene* before = SceneManager::activeScene();
    LogCapture log;
    services.ads.emit(AdKind::RewardedVideo, 1001);
    EXPECT_EQ(log.count("GameManager: reward type 4 dropped: no level play is live"), 1);
    EXPECT_EQ(sceneAfterLoad(before), "(no load)");
    EXPECT_EQ(Prefs::getInt("level"), 5);
}

} // namespace
} // namespace nj

// The autoplay player buying trucks in Casel's real garage (`--buy-unlocks`): after the daily
// claim it shows each truck not owned and presses its unlock, the garage takes the coins for
// those the balance covers and refuses the rest, and the best truck owned goes into play, the
// first one too when it is the only one.
#include "engine/core/Scene.h"
#include "engine/platform/ScriptedPlatform.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneReader.h"
#include "game/menus/PlayersUnlockController.h"
#include "game/play/GameManager.h"
#include "game/services/AdsManager.h"
#include "tests/support/SceneFixture.h"
#include "tools/levels/AutoplayPlayer.h"

namespace nj {
namespace {

class AutoplayBuysTrucksTest : public test::SceneFixture {
protected:
    AutoplayBuysTrucksTest() {
        services.clock.set(*LocalDateTime::parse("06-15-2026/12:00:00"));
        Prefs::use(&store);
        PlayersUnlockController::Try = false;
        AdsManager::typeOfReward = 0;
        SceneManager::setSource(std::make_shared<SceneReader>());
    }
    ~AutoplayBuysTrucksTest() override {
        SceneManager::setSource(nullptr);
        Prefs::use(nullptr);
    }

    /// Opens Casel's garage and lets the buying player run until play has begun, for at most
    /// `seconds` of game time; true once a level is in play.
    bool playFromTheGarage(double seconds) {
        if (!SceneManager::openNow("Casel")) return false;
        AutoplayPlayer player(AutoplayMode::Never, std::nullopt);
        player.buyTrucks(true);
        for (int frame = 0; frame < seconds * 60 && !GameManager::instance; ++frame) {
            player.beforeFrame();
            step();
            player.afterFrame();
        }
        return bool(GameManager::instance);
    }

    ScriptedPlatform services;
    PreferenceStore store;
};

TEST_F(AutoplayBuysTrucksTest, BuysWhatTheCoinsCoverAndPlaysTheBestTruckOwned) {
    // Day 1 pays 50: 380 + 50 buys truck 1 (150) and truck 2 (200), not truck 3 (250).
    store.setInt("totalCoins", 380);
    store.setInt("unlockplayer4", 1);
    ASSERT_TRUE(playFromTheGarage(20)) << "the garage never handed over to play";
    EXPECT_EQ(store.getInt("unlockplayer1"), 1);
    EXPECT_EQ(store.getInt("unlockplayer2"), 1);
    EXPECT_EQ(store.getInt("unlockplayer3"), 0);
    EXPECT_EQ(store.getInt("totalCoins"), 80);
    EXPECT_EQ(store.getInt("selectedPlayer"), 4) << "the best truck owned plays";
}

TEST_F(AutoplayBuysTrucksTest, WithOnlyTheFirstTruckOwnedItPlaysThatOneWithinSeconds) {
    // 50 coins after the claim buy nothing: every truck on show but the first stays locked.
    store.setInt("totalCoins", 0);
    ASSERT_TRUE(playFromTheGarage(20)) << "stuck in the garage with only truck 0 owned";
    for (int truck = 1; truck <= 4; ++truck) EXPECT_EQ(store.getInt("unlockplayer" + std::to_string(truck)), 0);
    EXPECT_EQ(store.getInt("totalCoins"), 50);
    EXPECT_EQ(store.getInt("selectedPlayer"), 0);
}

} // namespace
} // namespace nj

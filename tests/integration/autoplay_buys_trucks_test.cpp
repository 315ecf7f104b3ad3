// The autoplay player buying trucks in Casel's real garage (`--buy-trucks`): after the daily
// claim it shows each truck not owned and presses its unlock, the garage takes the coins for
// those the balance covers and refuses the rest, and the best truck owned goes into play.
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
    ScriptedPlatform services;
};

TEST_F(AutoplayBuysTrucksTest, BuysWhatTheCoinsCoverAndPlaysTheBestTruckOwned) {
    services.clock.set(*LocalDateTime::parse("06-15-2026/12:00:00"));
    PreferenceStore store;
    Prefs::use(&store);
    PlayersUnlockController::Try = false;
    AdsManager::typeOfReward = 0;
    SceneManager::setSource(std::make_shared<SceneReader>());
    // Day 1 pays 50: 380 + 50 buys truck 1 (150) and truck 2 (200), not truck 3 (250).
    store.setInt("totalCoins", 380);
    store.setInt("unlockplayer4", 1);
    ASSERT_TRUE(SceneManager::openNow("Casel"));

    AutoplayPlayer player(AutoplayMode::Never, std::nullopt);
    player.buyTrucks(true);
    for (int frame = 0; frame < 20 * 60 && !GameManager::instance; ++frame) {
        player.beforeFrame();
        step();
        player.afterFrame();
    }
    ASSERT_TRUE(GameManager::instance) << "the garage never handed over to play";
    EXPECT_EQ(store.getInt("unlockplayer1"), 1);
    EXPECT_EQ(store.getInt("unlockplayer2"), 1);
    EXPECT_EQ(store.getInt("unlockplayer3"), 0);
    EXPECT_EQ(store.getInt("totalCoins"), 80);
    EXPECT_EQ(store.getInt("selectedPlayer"), 4) << "the best truck owned plays";

    SceneManager::setSource(nullptr);
    Prefs::use(nullptr);
}

} // namespace
} // namespace nj

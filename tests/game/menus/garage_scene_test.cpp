// The garage as the first game scene ships it (content/scenes/Casel.json): the five trucks on
// their stands, every reference wired, an economy a winning player can climb, and the menu's
// garage controls doing their work when clicked.
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menus/MainMenu.h"
#include "game/menus/PlayersUnlockController.h"
#include "game/menus/TruckStats.h"
#include "game/play/GameManager.h"
#include "game/services/AdsManager.h"
#include "tests/support/GameSceneFixture.h"

namespace nj {
namespace {

// Scene path of the garage panel; the trailing slash lets a control's own path be appended
// directly.
constexpr const char* panel = "MainMenu/MenuCanvas/GaragePanel/";

// Every test starts with the Casel scene already opened by the constructor, then reads the garage
// through its singleton or drives it through scripted clicks on controls under the garage panel.
class GarageSceneTest : public test::GameSceneFixture {
protected:
    GarageSceneTest() { open("Casel"); }
    // Looks the instance up on each call, so it stays right after a test opens the scene a second
    // time.
    PlayersUnlockController& garage() { return *PlayersUnlockController::instance; }
    // The click comes at 0.05 of a 0.2 run, which leaves the rest for its effects to show before
    // the test checks them.
    void click(const std::string& control) { play("0.05 click " + std::string(panel) + control + "\n", 0.2); }
    // The lookup passes over inactive objects, so a control that exists but is switched off counts
    // as not shown.
    bool shown(const std::string& control) { return scene().find(panel + control) != nullptr; }
};

TEST_F(GarageSceneTest, FiveTrucksStandInTheShowroomWithEveryReferenceWired) {
    const PlayersUnlockController& g = garage();
    const char* const trucks[] = {"Hollisk", "Velmund", "Brakkor", "Quorrin", "Zendral"};
    for (const auto* perTruck : {&g.playerUnlockPrice, &g.playerUnlockStatus, &g.playerAdsAmount})
        EXPECT_EQ(perTruck->size(), 5u);
    // An assertion that stops the test, because the loop below indexes and dereferences these
    // entries.
    ASSERT_EQ(g.trucks.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(g.trucks[i]);
        EXPECT_EQ(g.trucks[i]->name(), trucks[i]);
        // Truck i must hang under position i: the per-truck lists are parallel and share one
        // index.
        EXPECT_EQ(g.trucks[i]->parent(), g.playerPositions[i].get());
        EXPECT_TRUE(g.garageVcam[i] && g.playerSelectionBtns[i]);
    }
    EXPECT_TRUE(g.unlockPriceTxt && g.unlockBtn && g.playBtn && g.totalCoinsText && g.advertsLeftText &&
                g.gamemanager && g.priceDisplay);
    EXPECT_FALSE(g.confettiTemplate.empty());
    EXPECT_EQ(g.playerUnlockStatus[0], 1) << "truck 0 is owned from the start";
    ASSERT_TRUE(MainMenu::instance && MainMenu::instance->loadingPanel);
    EXPECT_FALSE(MainMenu::instance->loadingPanel->activeSelf());
}

TEST_F(GarageSceneTest, AWinningPlayerBuysTheNextTruckEveryFewLevels) {
    // Every won level pays 50 coins; the next truck should take a handful of wins, each a few
    // more than the last, and watching adverts should take more of them for a better truck.
    const PlayersUnlockController& g = garage();
    constexpr int coinsPerWin = 50;
    for (std::size_t i = 1; i < 5; ++i) {
        SCOPED_TRACE(i);
        // Division rounded up: a price of 120 gives (120 + 49) / 50 = 3 wins. The bounds of 2 to 6
        // wins therefore admit prices from 51 to 300 coins.
        const int wins = (g.playerUnlockPrice[i] + coinsPerWin - 1) / coinsPerWin;
        EXPECT_GE(wins, 2);
        EXPECT_LE(wins, 6);
        EXPECT_GT(g.playerUnlockPrice[i], g.playerUnlockPrice[i - 1]);
        EXPECT_GT(g.playerAdsAmount[i], g.playerAdsAmount[i - 1]);
    }
}

TEST_F(GarageSceneTest, ADearerTruckIsNeverWorseAtEverythingThanACheaperOne) {
    // Better is more power, more top speed, less weight (the same engine pulls a lighter truck
    // harder): a dearer truck must win at one of them at least.
    const PlayersUnlockController& g = garage();
    for (std::size_t dear = 0; dear < 5; ++dear)
        for (std::size_t cheap = 0; cheap < 5; ++cheap) {
            // Skips a truck paired with itself, equal prices and the reverse order, so each
            // differently priced pair is judged once, dearer against cheaper.
            if (g.playerUnlockPrice[dear] <= g.playerUnlockPrice[cheap]) continue;
            SCOPED_TRACE(testing::Message() << g.trucks[dear]->name() << " over " << g.trucks[cheap]->name());
            const TruckFigures d = figuresOf(*g.trucks[dear]), c = figuresOf(*g.trucks[cheap]);
            EXPECT_TRUE(d.power > c.power || d.topSpeed > c.topSpeed || d.weight < c.weight);
        }
}

TEST_F(GarageSceneTest, TheTruckCardNamesTheShownTruckAndFillsItsBarsFromIt) {
    // An empty script only lets the scene run briefly, so the card is filled before it is read.
    play("", 0.1);
    const auto text = [&](const char* path) {
        return scene().find(std::string(panel) + path)->getComponent<Text>()->text;
    };
    // The fill's right anchor is the bar's value as a share of its full width, from 0 to 1.
    const auto share = [&](const char* bar) {
        return scene()
            .find(std::string(panel) + "TruckCard/" + bar + "/Bar/Fill")
            ->getComponent<RectTransform>()
            ->anchorMax.x;
    };
    EXPECT_EQ(text("TruckCard/Name"), "HOLLISK");
    // Hollisk's power over the strongest truck's, about 0.667. Both figures are written out here,
    // so a change to either truck's power must be carried over.
    EXPECT_NEAR(share("Power"), 3810.0f / 5710, 1e-4f) << "the strongest truck fills the bar";
    click("TruckStrip/Truck3");
    EXPECT_EQ(text("TruckCard/Name"), "QUORRIN");
    EXPECT_FLOAT_EQ(share("Power"), 1.0f);
    EXPECT_FLOAT_EQ(share("Speed"), 1.0f);
}

TEST_F(GarageSceneTest, PlayPressedWhileTheTrucksLoadSaysSoAndPlaysOnceTheyStand) {
    // Opens the scene again and runs a single step, to catch the garage before its trucks stand.
    ASSERT_TRUE(SceneManager::openNow("Casel"));
    step();
    // Called directly because click() would run the scene on for 0.2 before the label could be
    // checked.
    garage().startPlay();
    EXPECT_EQ(scene().find(std::string(panel) + "PlayBtn/Text")->getComponent<Text>()->text, "LOADING");
    EXPECT_FALSE(GameManager::instance) << "no level play on a half-filled garage";
    simulate(1.0);
    ASSERT_TRUE(GameManager::instance) << "the press was kept";
    EXPECT_EQ(GameManager::instance->truckNumber(), 0);
}

TEST_F(GarageSceneTest, TheMenuControlsDoTheirWork) {
    click("TruckStrip/Truck2");
    EXPECT_EQ(garage().shownTruck, 2);
    EXPECT_TRUE(shown("UnlockBtn") && shown("TryOnceBtn") && shown("WatchAdToUnlockBtn"));
    EXPECT_FALSE(shown("PlayBtn"));

    // Clicking only requests a video. None is reported as opened here, so truck 2 stays locked and
    // can still be bought with coins below.
    click("WatchAdToUnlockBtn");
    EXPECT_EQ(AdsManager::typeOfReward, 2);
    click("TryOnceBtn");
    EXPECT_EQ(AdsManager::typeOfReward, 1);
    EXPECT_EQ(services.ads.videoRequests(), 2);

    // Exactly the price, so the purchase must leave 0; the default of -1 in the check tells a
    // stored 0 from a missing key.
    Prefs::setInt("totalCoins", garage().playerUnlockPrice[2]);
    click("UnlockBtn");
    EXPECT_EQ(Prefs::getInt("unlockplayer2"), 1);
    EXPECT_EQ(Prefs::getInt("totalCoins", -1), 0);
    EXPECT_TRUE(shown("PlayBtn"));

    // The panel starts inactive, where a path lookup would not reach it, so it is fetched as a
    // child of the canvas.
    scene().find("MainMenu/MenuCanvas")->findChild("FreeCoinsPanel")->setActive(true);
    // This button lies outside the garage panel, so click() with its fixed prefix cannot reach it.
    test::runScript("0.05 click MainMenu/MenuCanvas/FreeCoinsPanel/Card/WatchBtn\n", 0.2, [this] { step(); });
    EXPECT_EQ(AdsManager::typeOfReward, 3);
    EXPECT_FALSE(scene().find("MainMenu/MenuCanvas/FreeCoinsPanel"));

    // Truck 2 was bought above, which is what brought the play button back for it.
    click("PlayBtn");
    EXPECT_EQ(Prefs::getInt("selectedPlayer"), 2);
    EXPECT_TRUE(garage().gamemanager->activeSelf());
    EXPECT_FALSE(scene().find("Garage/Showroom"));
}

} // namespace
} // namespace nj

// PlayersUnlockController: the garage loads its five trucks behind the loading panel, opens on
// the stored truck, unlocks with coins or adverts, lets a locked truck be tried once, pays free
// coins, and hands the shown truck to level play, also by itself after a restart. Any stored
// value can be anything: none of them may index out of range, wrap the balance or pay twice.
#include "game/menus/PlayersUnlockController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/ScriptedPlatform.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/menus/MainMenu.h"
#include "game/services/AdsManager.h"
#include "tests/support/RefusingFileStore.h"
#include "tests/support/SceneFixture.h"

#include <climits>
#include <cmath>

namespace nj {
namespace {

// Bound of the loops here and in the tests. The lists of the controller in garageScene() are
// written out with five entries, so a change to this number needs a change there too.
constexpr int trucks = 5;

// The menu's garage controls, five stands with a camera each, and a level-play object to wake.
// Prices 0, 150, 200, 250, 300; truck 1 needs 3 adverts, the others 1, 2, 4, 5.
std::string garageScene() {
    // One fragment list per kind of object, filled by the same loop so that card, camera and stand
    // i belong to truck i.
    std::string cards, cams, stands, list;
    for (int i = 0; i < trucks; ++i) {
        const std::string n = std::to_string(i);
        // Each card starts with a comma, the first included, because the cards continue the
        // children list after "Try". Cameras and stands fill arrays of their own and need the
        // separator only from the second entry on. A card starts out looking locked: "Gray" and
        // "Lock" shown, "Green" and "selected" hidden.
        cards += R"(, { "id": "card-)" + n + R"(", "name": "Card)" + n + R"(", "components": [ { "type": "Button" } ],
            "children": [ { "name": "Gray" }, { "name": "Lock" }, { "name": "Green", "active": false },
                          { "name": "selected", "active": false } ] })";
        // The cameras start inactive, so one that is active later was switched on by the garage.
        cams += std::string(i ? ", " : "") + R"({ "id": "cam-)" + n + R"(", "name": "Cam)" + n +
                R"(", "active": false, "components": [ { "type": "VirtualCamera" } ] })";
        // Stand i is at x = 10 * i, which lets confetti() tell from a particle's position which
        // stand it belongs to.
        stands += std::string(i ? ", " : "") + R"({ "id": "stand-)" + n + R"(", "name": "Stand)" + n +
                  R"(", "position": [)" + std::to_string(i * 10) + R"(, 1, 0] })";
    }
    // Two names are easy to mix up: the menu's "Garage" field points at the object "Showroom",
    // while the object "Garage" holds the controller. "Loading" starts shown and "LevelPlay"
    // hidden, so the tests can see the garage change each of them. Only truck 0 is unlocked by the
    // scene itself.
    return R"({ "objects": [
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "id": "garage-panel", "name": "GaragePanel", "children": [
      { "id": "coins", "name": "Coins", "components": [ { "type": "Text" } ] },
      { "id": "play", "name": "Play" },
      { "id": "unlock", "name": "Unlock", "active": false },
      { "id": "price", "name": "PriceObject", "active": false, "components": [
          { "type": "Animator", "fields": { "clips": ["Animations/LowCoin"], "defaultState": "none" } } ],
        "children": [ { "id": "price-text", "name": "Price", "components": [ { "type": "Text" } ] } ] },
      { "id": "ads-text", "name": "AdsText", "components": [ { "type": "Text" } ] },
      { "id": "watch", "name": "Watch", "active": false, "components": [ { "type": "Button" } ] },
      { "id": "try", "name": "Try", "active": false, "components": [ { "type": "Button" } ] })" +
           cards + R"( ] },
    { "id": "free-coins", "name": "FreeCoins", "active": false },
    { "id": "loading", "name": "Loading" } ] },
  { "name": "Menu", "components": [ { "type": "MainMenu", "fields": {
      "garagePanel": "#garage-panel", "Garage": "#showroom", "loadingPanel": "#loading",
      "FreeCoinsPanel": "#free-coins", "WatchAdToUnlock": "#watch", "tryOnce": "#try",
      "coinTexts": ["#coins", "#coins"] } } ] },
  { "id": "showroom", "name": "Showroom", "children": [ )" +
           cams + R"( ] },
  { "name": "Stands", "children": [ )" +
           stands + R"( ] },
  { "id": "level-play", "name": "LevelPlay", "active": false },
  { "name": "Ads", "components": [ { "type": "AdsManager" } ] },
  { "name": "Garage", "components": [ { "type": "PlayersUnlockController", "fields": {
      "playersArray": [null, null, null, null, null],
      "playerUnlockStatus": [1, 0, 0, 0, 0],
      "playerUnlockPrice": [0, 150, 200, 250, 300],
      "playerAdsAmount": [1, 3, 2, 4, 5],
      "playerSelectionBtns": ["#card-0", "#card-1", "#card-2", "#card-3", "#card-4"],
      "garageVcam": ["#cam-0", "#cam-1", "#cam-2", "#cam-3", "#cam-4"],
      "playerPositions": ["#stand-0", "#stand-1", "#stand-2", "#stand-3", "#stand-4"],
      "unlockPriceTxt": "#price-text", "unlockBtn": "#unlock", "playBtn": "#play", "PriceObject": "#price",
      "totalCoinsText": "#coins", "NoOfAdsText": "#ads-text", "gamemanager": "#level-play",
      "ConfettiParticles": "Effects/Confetti" } } ] } ] })";
}

class GarageTest : public test::SceneFixture {
protected:
    // Try, typeOfReward and vibrationStatus are static and keep their values across scenes, so
    // each test sets them to a known start. Vibration is on because several tests look at the
    // haptics played.
    GarageTest() {
        freshStore();
        PlayersUnlockController::Try = false;
        AdsManager::typeOfReward = 0;
        SoundManager::vibrationStatus = "true";
    }
    // Prefs is detached before the member store is destroyed, which happens after this body.
    ~GarageTest() override {
        PlayersUnlockController::Try = false;
        SoundManager::vibrationStatus.clear();
        Prefs::use(nullptr);
    }

    /// Loads the scene and lets the truck loader finish (0.2 s, then 0.1 s a truck).
    PlayersUnlockController& open() {
        load(garageScene());
        // Five trucks take about 0.2 + 5 * 0.1 = 0.7 s, so one second also covers the hiding of
        // the loading panel.
        simulate(1.0);
        // The instance belongs to the scene just loaded. A reference from an earlier open() must
        // not be used after this.
        return *PlayersUnlockController::instance;
    }
    /// An object by its path from a root, active or not.
    SceneObject& find(const std::string& path) {
        const std::size_t slash = path.find('/');
        for (const auto& root : scene().roots()) {
            if (root->name() != path.substr(0, slash)) continue;
            // This test has to come before the child lookup: with no slash, slash + 1 wraps to 0
            // and the root's own name would be searched among its children.
            if (slash == std::string::npos) return *root;
            if (SceneObject* o = root->findChild(path.substr(slash + 1))) return *o;
        }
        ADD_FAILURE() << "no " << path;
        // A reference must be returned even on failure, so the first root stands in and the test
        // goes on, already marked as failed.
        return *scene().roots().front();
    }
    // Looks at the object's own flag and ignores its parents, so a control on a hidden panel can
    // still count as shown.
    bool shown(const std::string& path) { return find(path).activeSelf(); }
    std::string text(const std::string& path) { return find(path).getComponent<Text>()->text; }
    std::string card(int truck) { return "Canvas/GaragePanel/Card" + std::to_string(truck); }
    // Gives the lowest active camera, or -1 when none is active. A second active camera with a
    // higher index would not be noticed.
    int liveCamera() {
        for (int i = 0; i < trucks; ++i)
            if (shown("Showroom/Cam" + std::to_string(i))) return i;
        return -1;
    }
    /// Where the confetti bursts started, by x of their first particle (the stands are 10 m apart
    /// along x).
    std::vector<float> confetti() {
        std::vector<float> xs;
        for (const auto& root : scene().roots())
            if (auto* burst = root->name() == "Confetti" ? root->getComponent<ParticleSystem>() : nullptr)
                if (!burst->particles().empty())
                    xs.push_back(std::round(burst->particles().front().position.x / 10) * 10);
        // Rounding to the nearest 10 absorbs the spread of the burst: a first particle at x = 12.3
        // gives 1.23, then 1, then 10, which is stand 1. Bursts without particles are left out.
        return xs;
    }
    bool onPanel(const std::string& control) { return shown("Canvas/GaragePanel/" + control); }
    // Not the exact opposite of unlockedButtons(): "Watch" and "Try" are not looked at here, so
    // tests that care about them check them separately.
    bool lockedButtons() { return onPanel("Unlock") && onPanel("PriceObject") && !onPanel("Play"); }
    bool unlockedButtons() {
        return onPanel("Play") && !onPanel("Unlock") && !onPanel("PriceObject") && !onPanel("Watch") && !onPanel("Try");
    }

    // Replaces the store with an empty one. The cases of a table call it so that no key is left
    // over from the row before.
    void freshStore() {
        store = std::make_unique<PreferenceStore>();
        Prefs::use(store.get());
    }

    std::unique_ptr<PreferenceStore> store;
    ScriptedPlatform services;
};

TEST_F(GarageTest, EmptyStoreLoadsFiveTrucksAndOpensOnTruckZeroWithPlay) {
    // Loads by hand instead of through open(), because the first checks need the state after a
    // single frame, before the loader's first wait is over.
    load(garageScene());
    step();
    EXPECT_TRUE(shown("Canvas/Loading")) << "the trucks load behind the loading panel";
    EXPECT_EQ(find("Stands/Stand0").childCount(), 0u) << "nothing before the 0.2 s wait";
    simulate(1.0);
    PlayersUnlockController& garage = *PlayersUnlockController::instance;
    EXPECT_FALSE(shown("Canvas/Loading"));
    const char* const names[] = {"Hollisk", "Velmund", "Brakkor", "Quorrin", "Zendral"};
    for (int i = 0; i < trucks; ++i) {
        SCOPED_TRACE(i);
        SceneObject& stand = find("Stands/Stand" + std::to_string(i));
        ASSERT_EQ(stand.childCount(), 1u);
        EXPECT_EQ(stand.child(0)->name(), names[i]);
        // The controller's list and the stands share one index, and the truck is the stand's only
        // child.
        EXPECT_EQ(garage.trucks[std::size_t(i)].get(), stand.child(0));
        EXPECT_EQ(stand.child(0)->transform().position(), stand.transform().position());
        auto* cam = find("Showroom/Cam" + std::to_string(i)).getComponent<VirtualCamera>();
        // Follow and look-at are empty in the scene JSON, so the loader is what points each camera
        // at its truck.
        EXPECT_EQ(cam->follow.get(), stand.child(0));
        EXPECT_EQ(cam->lookAt.get(), stand.child(0));
        EXPECT_EQ(shown(card(i) + "/selected"), i == 0);
    }
    EXPECT_EQ(garage.shownTruck, 0);
    EXPECT_EQ(liveCamera(), 0);
    EXPECT_TRUE(unlockedButtons());
    // The default of -1 tells a stored 0 from a missing key: opening the garage must write both
    // values even when the store was empty.
    EXPECT_EQ(Prefs::getInt("selectedPlayer", -1), 0);
    EXPECT_EQ(Prefs::getInt("totalCoins", -1), 0);
    EXPECT_EQ(text("Canvas/GaragePanel/Coins"), "0");
}

TEST_F(GarageTest, OpensOnTheStoredTruckOnlyWhenItIsOursAndUnlocked) {
    struct OpenCase {
        int stored;       // "selectedPlayer"
        int unlockedFlag; // "unlockplayer2"
        bool trying;      // a trial was running in the scene before
        int opens;        // the truck shown and stored
    };
    // clang-format off
    const OpenCase cases[] = {
        // stored    flag  trying  opens
        {2,          1,    false,  2},   // an unlocked truck
        {2,          7,    false,  0},   // only 1 unlocks
        {3,          1,    false,  0},   // locked: the game quit during a trial of it
        {2,          1,    true,   0},   // the trial ends at the next garage start
        {7,          1,    false,  0},   // not one of ours
        {-1,         1,    false,  0},
        {INT_MAX,    1,    false,  0},
        {INT_MIN,    1,    false,  0},
    };
    // clang-format on
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.stored);
        freshStore();
        Prefs::setInt("selectedPlayer", c.stored);
        Prefs::setInt("unlockplayer2", c.unlockedFlag);
        // Set directly because the flag is static: this is how a trial from the previous scene
        // reaches the next garage.
        PlayersUnlockController::Try = c.trying;
        PlayersUnlockController& garage = open();
        EXPECT_FALSE(PlayersUnlockController::Try);
        EXPECT_EQ(garage.shownTruck, c.opens);
        // A stored truck that is turned down is also overwritten. A stored 7 becomes 0, so later
        // readers of the key get a valid index.
        EXPECT_EQ(Prefs::getInt("selectedPlayer", -1), c.opens);
        EXPECT_EQ(liveCamera(), c.opens);
        EXPECT_TRUE(unlockedButtons());
        // The card follows truck 2's own flag and not the truck that opens: with 7 stored and the
        // flag at 1 the garage opens on truck 0, yet card 2 is green.
        EXPECT_EQ(shown(card(2) + "/Green"), c.unlockedFlag == 1);
        EXPECT_EQ(shown(card(2) + "/Lock"), c.unlockedFlag != 1);
    }
}

TEST_F(GarageTest, StoredValuesOfAnotherTypeReadAsTheirDefaults) {
    Prefs::setString("selectedPlayer", "2");
    Prefs::setString("totalCoins", "999999");
    Prefs::setFloat("restartPrefs", 1.0f);
    Prefs::setString("TotalAdsViewForUnlock1", "-");
    PlayersUnlockController& garage = open();
    EXPECT_EQ(garage.shownTruck, 0);
    EXPECT_EQ(Prefs::getInt("selectedPlayer", -1), 0);
    EXPECT_FALSE(shown("LevelPlay")) << "only the integer 1 restarts";
    EXPECT_EQ(text("Canvas/GaragePanel/Coins"), "0");
    garage.showTruck(1);
    // The stored text is ignored, so the label shows the 3 adverts that truck 1 needs by its own
    // setting.
    EXPECT_EQ(text("Canvas/GaragePanel/AdsText"), "3");
    // Had the text "999999" counted as a balance, this would buy the truck. It reads as 0, which
    // is below the price of 150.
    garage.buyShownTruck();
    EXPECT_FALSE(Prefs::hasKey("unlockplayer1"));
    garage.payFreeCoins();
    // The payment starts from 0 and replaces the text with the integer 100.
    EXPECT_EQ(Prefs::getInt("totalCoins"), 100);
}

TEST_F(GarageTest, ShowingATruckSwitchesCameraCardAndButtons) {
    // One of truck 1's three adverts has been watched already, so the label below must show the
    // stored 2 and not 3.
    Prefs::setInt("TotalAdsViewForUnlock1", 2);
    PlayersUnlockController& garage = open();
    garage.showTruck(1);
    EXPECT_EQ(liveCamera(), 1);
    EXPECT_TRUE(shown(card(1) + "/selected"));
    EXPECT_FALSE(shown(card(0) + "/selected"));
    EXPECT_TRUE(lockedButtons());
    EXPECT_TRUE(shown("Canvas/GaragePanel/Watch") && shown("Canvas/GaragePanel/Try"));
    EXPECT_EQ(text("Canvas/GaragePanel/PriceObject/Price"), "150");
    EXPECT_EQ(text("Canvas/GaragePanel/AdsText"), "2");
    // Going back to truck 0 works only because truck 1 is shown now; asking for the truck already
    // shown does nothing.
    garage.showTruck(0);
    EXPECT_TRUE(unlockedButtons());
    // Since shown() reads the object's own flag, the price text itself has to be switched off, not
    // just its parent.
    EXPECT_FALSE(shown("Canvas/GaragePanel/PriceObject/Price"));
    EXPECT_EQ(Prefs::getInt("unlockplayer0", -1), 1) << "an unlocked truck is stored unlocked again";
}

TEST_F(GarageTest, SelectingTheShownTruckOrNoTruckChangesNothing) {
    PlayersUnlockController& garage = open();
    find("Canvas/GaragePanel/Play").setActive(false); // so that any button update would show
    // 0 is the truck already shown, -1 and 5 lie just outside the valid 0 to 4, and INT_MAX
    // catches arithmetic on the index before it is checked.
    for (int index : {0, -1, 5, INT_MAX}) {
        SCOPED_TRACE(index);
        garage.showTruck(index);
        EXPECT_EQ(garage.shownTruck, 0);
        EXPECT_FALSE(shown("Canvas/GaragePanel/Play"));
        EXPECT_EQ(liveCamera(), 0);
    }
}

// Price and balance must be compared before anything is subtracted: INT_MIN - 150 does not fit in
// an int, so a check on the difference could not be relied on.
TEST_F(GarageTest, CoinUnlockNeedsTheWholePriceAndNeverWraps) {
    struct CoinCase {
        int balance; // stored "totalCoins" when unlock is pressed on truck 1 (150)
        bool unlocks;
        int left; // stored balance after
    };
    // clang-format off
    const CoinCase cases[] = {
        // balance     unlocks  left
        {150,          true,    0},                // exactly the price
        {149,          false,   149},              // one coin less: the price shakes, nothing stored
        {INT_MAX,      true,    INT_MAX - 150},
        {-40,          false,   -40},              // a negative balance buys nothing
        {INT_MIN,      false,   INT_MIN},
    };
    // clang-format on
    for (const CoinCase& c : cases) {
        SCOPED_TRACE(c.balance);
        freshStore();
        PlayersUnlockController& garage = open();
        garage.showTruck(1);
        // The balance is stored after the garage has opened, so the purchase has to read the store
        // and not a number kept from the start.
        Prefs::setInt("totalCoins", c.balance);
        // Counted after the truck is shown, so that only haptics from the purchase itself are
        // compared.
        const std::size_t hapticsBefore = services.haptics.played().size();
        garage.buyShownTruck();
        // Gives the price animator and the confetti a frame to run before they are looked at.
        step();
        // No row expects 1, so with this default a missing key fails the check, also where the
        // expected balance is 0.
        EXPECT_EQ(Prefs::getInt("totalCoins", 1), c.left);
        EXPECT_EQ(Prefs::hasKey("unlockplayer1"), c.unlocks);
        // Compares two truth values: the shake state must be reached on a refused purchase and
        // must not be reached on a successful one.
        EXPECT_EQ(find("Canvas/GaragePanel/PriceObject").getComponent<Animator>()->currentState() == "lowCoinAnim",
                  !c.unlocks);
        // Exactly one haptic per press, and the assertion also makes the call to back() valid. The
        // patterns may surprise: a successful unlock plays Warning and a refused one HeavyImpact.
        ASSERT_EQ(services.haptics.played().size(), hapticsBefore + 1);
        EXPECT_EQ(services.haptics.played().back(), c.unlocks ? HapticPattern::Warning : HapticPattern::HeavyImpact);
        if (c.unlocks) {
            EXPECT_TRUE(unlockedButtons());
            EXPECT_TRUE(shown(card(1) + "/Green"));
            EXPECT_FALSE(shown(card(1) + "/Gray") || shown(card(1) + "/Lock"));
            EXPECT_EQ(text("Canvas/GaragePanel/Coins"), std::to_string(c.left));
            EXPECT_EQ(confetti(), (std::vector<float>{0, 10, 20, 30, 40})) << "confetti at all five trucks";
        } else {
            EXPECT_TRUE(lockedButtons());
            EXPECT_TRUE(confetti().empty());
        }
    }
}

TEST_F(GarageTest, AnUnlockStoresItsKeysInOneCommit) {
    struct UnlockCase {
        const char* action;  // how truck 1 is unlocked
        const char* refused; // the key the file refuses
        const char* kept;    // a key of the same unlock that must stay off the file with it
    };
    // clang-format off
    const UnlockCase cases[] = {
        // action      refused            kept
        {"coins",      "unlockplayer1",   "totalCoins"},       // no coins taken without the truck
        {"coins",      "totalCoins",      "unlockplayer1"},    // no truck without its coins
        {"advert",     "selectedPlayer",  "unlockplayer1"},    // the last advert unlocks and selects
    };
    // clang-format on
    for (const UnlockCase& c : cases) {
        SCOPED_TRACE(std::string(c.action) + ", refused " + c.refused);
        // Created before the first setInt so that the starting values reach this file.
        test::RefusingFileStore file;
        Prefs::setInt("totalCoins", 500);
        // With a count of 1 the next advert is the unlocking one, which the "advert" row needs.
        // The coin rows are not affected by it.
        Prefs::setInt("TotalAdsViewForUnlock1", 1);
        PlayersUnlockController& garage = open();
        garage.showTruck(1);
        // Read after opening and showing the truck, because the garage writes keys of its own by
        // then. For "totalCoins" this is 500, for "unlockplayer1" it is -1, meaning not on file.
        const int keptBefore = file.intOnFile(c.kept);
        // Refusing any earlier would also hit the writes of the garage start and not just those of
        // the unlock.
        file.refuse(c.refused);
        {
            LogCapture quiet;
            // Wrapped in std::string because comparing two char pointers would compare addresses
            // and not text.
            if (std::string(c.action) == "coins")
                garage.buyShownTruck();
            else
                garage.countAdvertTowardsUnlock();
        }
        // Memory and file differ on purpose here: the player has the truck in this run although
        // the commit failed.
        EXPECT_EQ(Prefs::getInt("unlockplayer1"), 1) << "the game goes on from memory";
        EXPECT_EQ(file.intOnFile(c.kept), keptBefore);
        EXPECT_EQ(file.intOnFile("unlockplayer1"), -1);

        file.acceptAll();
        Prefs::setInt("level", 1); // the next write takes the unlock along, whole
        EXPECT_EQ(file.intOnFile("unlockplayer1"), 1);
        // Coins pay 500 - 150 = 350, while an unlock by advert leaves the balance at 500.
        EXPECT_EQ(file.intOnFile("totalCoins"), std::string(c.action) == "coins" ? 350 : 500);
        // A coin unlock does not select the truck, so the 0 written at garage start remains. The
        // last advert does select it, which gives 1.
        EXPECT_EQ(file.intOnFile("selectedPlayer"), std::string(c.action) == "coins" ? 0 : 1);
        // Moves Prefs off the file store, which is destroyed when this pass ends.
        freshStore();
    }
}

TEST_F(GarageTest, ACoinUnlockPaysFromTheBalanceAsStoredNow) {
    struct Case {
        int storedElsewhere; // the balance another process stored after garage start (which read 500)
        bool unlocks;        // truck 1 costs 150
        int left;
    };
    // clang-format off
    const Case cases[] = {
        // stored elsewhere  unlocks  left
        {  100,              false,   100  },   // the garage's 500 is gone: no truck for coins not there
        {  5000,             true,    4850 },   // nor is the 5000 written over with 350
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storedElsewhere);
        test::RefusingFileStore file;
        Prefs::setInt("totalCoins", 500);
        PlayersUnlockController& garage = open();
        garage.showTruck(1);
        // Changes the file behind the garage's back while memory still holds 500, so a purchase
        // that trusts memory gives a wrong result in both rows.
        file.setIntElsewhere("totalCoins", c.storedElsewhere);
        garage.buyShownTruck();
        // With 100 on file the purchase is refused and 100 stays. With 5000 it leaves 5000 - 150 =
        // 4850, where the old 500 would have left 350.
        EXPECT_EQ(file.intOnFile("totalCoins"), c.left);
        // The default of 0 makes a key that was never written read as locked.
        EXPECT_EQ(file.intOnFile("unlockplayer1", 0), c.unlocks ? 1 : 0);
        freshStore();
    }
}

TEST_F(GarageTest, AdvertsCountDownAndTheLastOneUnlocksAndSelects) {
    struct AdvertCase {
        int stored;             // "TotalAdsViewForUnlock1" before; truck 1 needs 3
        std::vector<int> shown; // the count after each advert until the unlock
    };
    // clang-format off
    const AdvertCase cases[] = {
        // stored      counts shown before the unlocking advert
        {-1,           {3, 2, 1}},  // nothing stored: the truck's own number
        {1,            {}},         // the next advert unlocks
        {0,            {}},         // below 1: likewise
        {INT_MIN,      {}},
        {INT_MAX,      {3, 2, 1}},  // more than the truck needs: held to its number
    };
    // clang-format on
    for (const AdvertCase& c : cases) {
        SCOPED_TRACE(c.stored);
        freshStore();
        // -1 in the table stands for an absent key, so it is not written. A stored value of -1 is
        // therefore not what that row tests.
        if (c.stored != -1) Prefs::setInt("TotalAdsViewForUnlock1", c.stored);
        PlayersUnlockController& garage = open();
        garage.showTruck(1);
        // The first count is read before any advert. With nothing stored the label goes 3, then 2,
        // then 1, and the third advert unlocks, which gives {3, 2, 1}.
        std::vector<int> counts{std::stoi(text("Canvas/GaragePanel/AdsText"))};
        // The key is missing until the unlock, so it ends the loop. The limit of 6, above the
        // three counts expected at most, stops it if the unlock never happens.
        while (!Prefs::hasKey("unlockplayer1") && counts.size() < 6) {
            garage.countAdvertTowardsUnlock();
            if (!Prefs::hasKey("unlockplayer1")) counts.push_back(std::stoi(text("Canvas/GaragePanel/AdsText")));
        }
        std::vector<int> expected = c.shown;
        // An empty list in the table means that the label shows 1 at once and the first advert
        // unlocks. Stored values of 0 and INT_MIN are thus shown as 1.
        if (expected.empty()) expected = {1};
        EXPECT_EQ(counts, expected);
        EXPECT_EQ(Prefs::getInt("unlockplayer1"), 1);
        EXPECT_EQ(Prefs::getInt("selectedPlayer"), 1);
        // The live list must agree with the store, since the buttons have to change without a
        // reload.
        EXPECT_EQ(garage.playerUnlockStatus[1], 1);
        EXPECT_TRUE(unlockedButtons());
        EXPECT_TRUE(shown(card(1) + "/Green"));
        // Checked only for the rows that count down. The unlocking advert does not lower the
        // stored number to 0.
        if (c.shown.size() > 1) {
            EXPECT_EQ(Prefs::getInt("TotalAdsViewForUnlock1"), 1) << "the count stays at 1";
        }
    }
}

TEST_F(GarageTest, StandsWithATruckAreSkipped) {
    struct StandCase {
        int occupied; // stand that already holds a child
        bool loadingHidden;
    };
    // clang-format off
    const StandCase cases[] = {
        // stand  loading panel hidden
        {4,       false},      // the fifth wait never comes
        {1,       true},
    };
    // clang-format on
    for (const StandCase& c : cases) {
        SCOPED_TRACE(c.occupied);
        load(garageScene());
        // The child is added after loading but before time runs, so the loader already finds the
        // stand occupied when its turn comes.
        find("Stands/Stand" + std::to_string(c.occupied)).createChild("Placeholder");
        simulate(1.0);
        PlayersUnlockController& garage = *PlayersUnlockController::instance;
        EXPECT_EQ(shown("Canvas/Loading"), !c.loadingHidden);
        // The one child is the placeholder: no truck was put next to it.
        EXPECT_EQ(find("Stands/Stand" + std::to_string(c.occupied)).childCount(), 1u);
        // The entry of a skipped stand stays empty, so code that reads the list by index has to
        // cope with a gap.
        EXPECT_FALSE(garage.trucks[std::size_t(c.occupied)]);
        // A skipped stand does not stop the loader from filling the others.
        EXPECT_EQ(find("Stands/Stand0").childCount(), 1u);
    }
}

TEST_F(GarageTest, RestartFlagGoesStraightIntoPlayAndIsReset) {
    struct RestartCase {
        int flag; // "restartPrefs"
        bool plays;
    };
    // clang-format off
    const RestartCase cases[] = {
        // flag  plays
        {1,      true},
        {0,      false},
        {2,      false},   // only 1 means a restart
        {-1,     false},
    };
    // clang-format on
    for (const RestartCase& c : cases) {
        SCOPED_TRACE(c.flag);
        freshStore();
        Prefs::setInt("restartPrefs", c.flag);
        // Truck 2 is stored as selected and unlocked. Otherwise the garage would fall back to
        // truck 0, and the last check could not show that a restart keeps the truck.
        Prefs::setInt("selectedPlayer", 2);
        Prefs::setInt("unlockplayer2", 1);
        open();
        EXPECT_EQ(shown("LevelPlay"), c.plays);
        EXPECT_EQ(shown("Canvas/GaragePanel"), !c.plays);
        EXPECT_EQ(shown("Showroom"), !c.plays);
        // A flag of 1 is used up, so the following garage start does not jump into play again.
        // Other values are left as they were, for example 2 stays 2.
        EXPECT_EQ(Prefs::getInt("restartPrefs"), c.plays ? 0 : c.flag);
        EXPECT_EQ(Prefs::getInt("selectedPlayer"), 2);
    }
}

TEST_F(GarageTest, PlayStoresTheShownTruckHidesTheGarageAndWakesLevelPlay) {
    PlayersUnlockController& garage = open();
    // The garage has already read its keys, so the unlock is set both in the store and in the live
    // list, where the running controller looks.
    Prefs::setInt("unlockplayer3", 1);
    garage.playerUnlockStatus[3] = 1;
    garage.showTruck(3);
    garage.startPlay();
    EXPECT_EQ(Prefs::getInt("selectedPlayer"), 3);
    EXPECT_FALSE(shown("Showroom"));
    EXPECT_TRUE(shown("LevelPlay"));
    // The truck must remain active through all its parents, because the level goes on with this
    // very object after the showroom is hidden.
    EXPECT_TRUE(find("Stands/Stand3").child(0)->activeInHierarchy()) << "the trucks are not part of the garage set";
    ASSERT_FALSE(services.haptics.played().empty());
    EXPECT_EQ(services.haptics.played().back(), HapticPattern::LightImpact);
}

TEST_F(GarageTest, PlayWaitsForTheTrucksToStand) {
    load(garageScene());
    simulate(0.4); // three trucks of five
    PlayersUnlockController::instance->startPlay();
    EXPECT_FALSE(shown("LevelPlay"));
    // The missing key shows that the early press stored nothing, and that the garage itself writes
    // its selection only later in the loading.
    EXPECT_FALSE(Prefs::hasKey("selectedPlayer"));
    // Together with the first 0.4 s this makes the full second that open() allows, so the same
    // press now goes through.
    simulate(0.6);
    PlayersUnlockController::instance->startPlay();
    EXPECT_TRUE(shown("LevelPlay"));
}

TEST_F(GarageTest, TryingALockedTruckPlaysItOnceAndTheNextGarageForgetsIt) {
    PlayersUnlockController& garage = open();
    // Truck 4 is locked both in the scene's list and in the store, so a trial is the only way to
    // play it here.
    garage.showTruck(4);
    garage.startTrial();
    EXPECT_TRUE(PlayersUnlockController::Try);
    EXPECT_TRUE(shown("Canvas/GaragePanel/Play"));
    EXPECT_FALSE(onPanel("Try") || onPanel("Unlock") || onPanel("PriceObject"));
    garage.startPlay();
    EXPECT_EQ(Prefs::getInt("selectedPlayer"), 4);
    // A trial stores the truck as selected but never as unlocked. That difference is what lets the
    // next garage turn it down.
    EXPECT_FALSE(Prefs::hasKey("unlockplayer4"));
    // Same store, new scene: the stored 4 and the Try flag are both still there when the garage
    // starts, and it must clear the flag and go back to truck 0.
    PlayersUnlockController& next = open(); // the level ends with a reload
    EXPECT_FALSE(PlayersUnlockController::Try);
    EXPECT_EQ(Prefs::getInt("selectedPlayer", -1), 0);
    EXPECT_EQ(next.shownTruck, 0);
}

TEST_F(GarageTest, AdvertButtonsAskOnlyWithANetworkAndEachRequestPaysOnce) {
    struct RewardCase {
        void (PlayersUnlockController::*press)();
        bool network;
        int requests;        // rewarded videos asked for
        int coins;           // balance after the video opened twice
        bool freeCoinsPanel; // the offer still open after the press
    };
    // clang-format off
    const RewardCase cases[] = {
        // press                                               network  requests  coins  offer open
        {&PlayersUnlockController::askForFreeCoins,        true,    1,        100,   false},  // 100 once, not 200
        {&PlayersUnlockController::askForFreeCoins,        false,   0,        0,     false},  // the offer closes
        {&PlayersUnlockController::askToTryTruck,         false,   0,        0,     true},
        {&PlayersUnlockController::askToWatchAdvertForUnlock, false,   0,        0,     true},
    };
    // clang-format on
    for (const RewardCase& c : cases) {
        // A platform for each row, so the count of video requests starts at 0 and no request is
        // left pending from the row before.
        ScriptedPlatform fresh;
        fresh.network.set(c.network);
        freshStore();
        PlayersUnlockController& garage = open();
        // The offer is hidden in the scene, so it is opened first. Otherwise its closing could not
        // be seen.
        find("Canvas/FreeCoins").setActive(true);
        (garage.*c.press)();
        EXPECT_EQ(fresh.ads.videoRequests(), c.requests);
        fresh.ads.emit(AdKind::RewardedVideo, 1001);
        // The repeated event finds the request already paid. Without a network there was no
        // request at all, and neither event pays.
        fresh.ads.emit(AdKind::RewardedVideo, 1001);
        EXPECT_EQ(Prefs::getInt("totalCoins"), c.coins);
        EXPECT_EQ(shown("Canvas/FreeCoins"), c.freeCoinsPanel);
        EXPECT_FALSE(PlayersUnlockController::Try);
    }
}

TEST_F(GarageTest, RewardTypesReachTheLiveGarage) {
    PlayersUnlockController& garage = open();
    garage.showTruck(2);
    garage.askToTryTruck();
    // The request records what it is for before the video opens: 1 is the trial, 2 an advert
    // towards the unlock, and 3, used in the next test, the free coins. The reward is chosen by
    // this number.
    EXPECT_EQ(AdsManager::typeOfReward, 1);
    services.ads.emit(AdKind::RewardedVideo, 1001);
    EXPECT_TRUE(PlayersUnlockController::Try);
    EXPECT_TRUE(shown("Canvas/GaragePanel/Play"));
    garage.askToWatchAdvertForUnlock();
    EXPECT_EQ(AdsManager::typeOfReward, 2);
    services.ads.emit(AdKind::RewardedVideo, 1001);
    // Truck 2 needs two adverts, so one leaves a count of 1.
    EXPECT_EQ(Prefs::getInt("TotalAdsViewForUnlock2"), 1);
    // If this event counted, it would be the second advert and unlock the truck, so the missing
    // key below proves that it did not.
    services.ads.emit(AdKind::RewardedVideo, 1001); // a second open of the same request
    EXPECT_FALSE(Prefs::hasKey("unlockplayer2"));
}

TEST_F(GarageTest, RewardWithNoLiveGarageIsDropped) {
    open();
    find("Garage").getComponent<PlayersUnlockController>()->askForFreeCoins();
    ASSERT_EQ(AdsManager::typeOfReward, 3);
    // Only the component goes; its object stays in the scene. The free coins asked for above are
    // still pending and now have no garage to receive them.
    scene().destroy(*find("Garage").getComponent<PlayersUnlockController>());
    // Lets the destruction take effect before the video opens.
    step();
    LogCapture log;
    services.ads.emit(AdKind::RewardedVideo, 1001);
    EXPECT_EQ(Prefs::getInt("totalCoins"), 0);
    // The dropped reward is logged once and not paid later. The line names the reward type, so its
    // wording is part of what this test fixes.
    EXPECT_EQ(log.count("PlayersUnlockController: reward type 3 dropped: no garage is live"), 1);
}

TEST_F(GarageTest, FreeCoinsSaturateAtTheLargestBalance) {
    struct CoinsCase {
        int before;
        int after;
    };
    // clang-format off
    const CoinsCase cases[] = {
        // before         after
        {0,               100},
        {INT_MAX - 50,    INT_MAX},
        {INT_MAX,         INT_MAX},
        {-300,            -200},
    };
    // clang-format on
    PlayersUnlockController& garage = open();
    for (const CoinsCase& c : cases) {
        // All rows use one garage, so each payment has to start from the balance stored here and
        // not from the result of the row before.
        Prefs::setInt("totalCoins", c.before);
        garage.payFreeCoins();
        // INT_MAX - 50 has room for only 50 of the 100 coins, so the sum stops at INT_MAX. A
        // negative balance is paid into as it is: -300 + 100 = -200.
        EXPECT_EQ(Prefs::getInt("totalCoins"), c.after) << c.before;
        // The label must show the stored result, so a capped payment is not displayed as more than
        // was kept.
        EXPECT_EQ(text("Canvas/GaragePanel/Coins"), std::to_string(c.after));
    }
}

} // namespace
} // namespace nj

// PlayerSelection, the older truck panel, on three trucks priced 0, 100 and 250: unlocking with
// its own money, truck 0 always unlocked, a trial that lasts until the next panel start, unlock
// all, and none of the garage's keys touched.
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/menus/PlayerSelection.h"
#include "tests/support/RefusingFileStore.h"
#include "tests/support/SceneFixture.h"

#include <string>

namespace nj {
namespace {

// Builds the JSON of one truck. Its three children carry ids ending in the index, so truck 1 has
// "show-1", "price-1" and "unlock-1", and panelScene() refers to them by those ids. The "Show"
// animator starts disabled, so an enabled one later means that the panel turned it on.
std::string truckJson(int i) {
    const std::string n = std::to_string(i);
    return R"({ "name": "Truck)" + n + R"(", "children": [
        { "id": "show-)" +
           n +
           R"(", "name": "Show", "components": [ { "type": "Animator", "enabled": false, "fields": { "clips": ["Animations/TruckShow"] } } ] },
        { "id": "price-)" +
           n + R"(", "name": "Price", "components": [ { "type": "Text" } ] },
        { "id": "unlock-)" +
           n + R"(", "name": "Unlock", "components": [ { "type": "Button" },
            { "type": "Animator", "fields": { "clips": ["Animations/LowCoins"], "defaultState": "none" } } ] } ] })";
}

// Fills three lists in one loop so that position i in the trucks, the price records and the shows
// means the same truck. The separator is empty for the first entry, which keeps the JSON arrays
// free of a leading comma.
std::string panelScene() {
    const int prices[] = {0, 100, 250};
    std::string trucks, records, shows;
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i), sep = i ? ", " : "";
        trucks += sep + truckJson(i);
        records += sep + R"({ "Unlock": "#unlock-)" + n + R"(", "playerPrice": "#price-)" + n + R"(", "prices": )" +
                   std::to_string(prices[i]) + " }";
        shows += sep + "\"#show-" + n + "\"";
    }
    return R"({ "objects": [ )" + trucks + R"(,
  { "name": "Panel", "components": [ { "type": "PlayerSelection", "fields": {
      "myPlayers": [ )" +
           records + R"( ], "AllPlayerData": [ )" + shows + R"( ] } } ] } ] })";
}

class PlayerSelectionTest : public test::SceneFixture {
protected:
    PlayerSelectionTest() { freshStore(); }
    // Try is static and outlives the scene, so it is cleared for the next test. Prefs lets go of
    // the store here because store_ is destroyed after this body has run.
    ~PlayerSelectionTest() override {
        PlayerSelection::Try = false;
        Prefs::use(nullptr);
    }
    // Swaps in an empty store, so keys written by an earlier case read as their defaults again.
    void freshStore() {
        store_ = std::make_unique<PreferenceStore>();
        Prefs::use(store_.get());
    }
    // Loads the scene and runs one frame, in which the panel starts and reads its keys. Stored
    // values that the start should see must be set before this call.
    PlayerSelection& open() {
        load(panelScene());
        step();
        return *scene().find("Panel")->getComponent<PlayerSelection>();
    }
    bool running(int truck) {
        return scene().find("Truck" + std::to_string(truck) + "/Show")->getComponent<Animator>()->enabled();
    }
    // The scene JSON has an "Unlock" object for each truck and find() passes over inactive ones,
    // so null means hidden.
    bool unlockShown(int truck) { return scene().find("Truck" + std::to_string(truck) + "/Unlock") != nullptr; }

    std::unique_ptr<PreferenceStore> store_;
};

TEST_F(PlayerSelectionTest, UnlockingCostsThePriceInThePanelsOwnMoney) {
    struct Case {
        int money, truck;
        bool unlocked;
        int moneyAfter;
    };
    // clang-format off
    const Case cases[] = {
        //  money   truck   unlocked   money after
        {   100,    1,      true,      0     },   // exactly the price is enough
        {   99,     1,      false,     99    },   // one short: the unlock button plays "LowCoins"
        {   300,    2,      true,      50    },
        {   0,      0,      true,      0     },   // free
        {   -5,     1,      false,     -5    },   // a stored debt buys nothing
        {   500,    7,      false,     500   },   // no such truck
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.money << " for truck " << c.truck);
        freshStore();
        Prefs::setInt("PlayerMoney", c.money);
        PlayerSelection& panel = open();
        panel.startWithTruck(c.truck);
        step();
        EXPECT_EQ(Prefs::getInt("PlayerMoney"), c.moneyAfter);
        // Truck 7 gets no key, and getInt then gives 0, the same as for a truck that stays locked.
        EXPECT_EQ(Prefs::getInt("UnlockPlayer" + std::to_string(c.truck)), c.unlocked || c.truck == 0 ? 1 : 0);
        // Truck 7 has no objects in the scene, so the helpers below would dereference null.
        if (c.truck > 2) continue;
        EXPECT_EQ(running(c.truck), c.unlocked || c.truck == 0);
        EXPECT_EQ(unlockShown(c.truck), !c.unlocked && c.truck != 0);
        if (!c.unlocked) {
            // The lookup works here because a failed purchase leaves the unlock button shown.
            EXPECT_EQ(
                scene().find("Truck" + std::to_string(c.truck) + "/Unlock")->getComponent<Animator>()->currentState(),
                "LowCoins");
        }
    }
}

TEST_F(PlayerSelectionTest, AnUnlockStoresTheMoneyAndTheTruckInOneCommit) {
    for (const char* refused : {"UnlockPlayer1", "PlayerMoney"}) {
        SCOPED_TRACE(refused);
        // Takes over from the fixture's store, so it has to exist before the first key is set.
        test::RefusingFileStore file;
        Prefs::setInt("PlayerMoney", 300);
        PlayerSelection& panel = open();
        // Refusing starts after the panel's own start, so that only the writes of the unlock are
        // hit.
        file.refuse(refused);
        {
            LogCapture quiet;
            panel.startWithTruck(1);
        }
        // Truck 1 costs 100, so memory already holds 200 while the file still has 300. Whichever
        // of the two keys is refused, the other must stay off the file as well.
        EXPECT_EQ(file.intOnFile("PlayerMoney"), 300) << "money gone without the truck";
        EXPECT_EQ(file.intOnFile("UnlockPlayer1"), -1);
        file.acceptAll();
        Prefs::setInt("level", 1); // the next write takes the unlock along, whole
        EXPECT_EQ(file.intOnFile("PlayerMoney"), 200);
        EXPECT_EQ(file.intOnFile("UnlockPlayer1"), 1);
        // Prefs must leave the file store before it goes out of scope at the end of this pass.
        freshStore();
    }
}

TEST_F(PlayerSelectionTest, EachStartShowsItsKeysAndTouchesNoneOfTheGarages) {
    // Truck 2 counts as bought and truck 1 does not, so the start has one of each to show.
    Prefs::setInt("UnlockPlayer2", 1);
    Prefs::setInt("SelectedPlayer", 2);
    PlayerSelection& panel = open();
    EXPECT_EQ(Prefs::getInt("UnlockPlayer0"), 1) << "truck 0 is always unlocked";
    EXPECT_TRUE(running(0) && running(2));
    EXPECT_FALSE(running(1));
    EXPECT_FALSE(unlockShown(2));
    EXPECT_EQ(panel.SelectedPlayer, 2);
    EXPECT_EQ(scene().find("Truck2/Price")->getComponent<Text>()->text, "250");

    // Truck 1 is still locked at this point: selecting stores the choice without asking for an
    // unlock.
    panel.selectTruck(1);
    EXPECT_EQ(Prefs::getInt("SelectedPlayer"), 1);
    panel.unlockAll();
    EXPECT_EQ(Prefs::getInt("UnlockPlayer"), 7);
    EXPECT_TRUE(running(1));
    EXPECT_EQ(Prefs::getInt("UnlockPlayer1"), 0) << "unlock all leaves the per-truck keys";

    // A trial lasts until the next panel start, which ends it and selects truck 0.
    panel.tryTruckOnce(1);
    EXPECT_TRUE(PlayerSelection::Try);
    // The capture has to begin before the panel starts, since the start is what logs the running
    // trial.
    LogCapture log;
    open();
    EXPECT_TRUE(log.contains("True"));
    EXPECT_FALSE(PlayerSelection::Try);
    EXPECT_EQ(Prefs::getInt("SelectedPlayer"), 0);

    // These keys differ from the panel's own partly by case alone, such as "selectedPlayer"
    // against "SelectedPlayer", so a change in the spelling of a key can make the two menus share
    // a value.
    for (const char* garageKey : {"totalCoins", "selectedPlayer", "unlockplayer1", "unlockplayer2"})
        EXPECT_FALSE(Prefs::hasKey(garageKey)) << garageKey;
}

} // namespace
} // namespace nj

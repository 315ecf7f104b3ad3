// Coins: the win's pay on the balance as it stands, the double reward (the level's reward once
// more, once), the balance that never wraps, the coins flying to the coin bar, and the panel
// clips' hooks with vibration on and off.
#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/effects/FlyingCoin.h"
#include "game/play/AnimationEventScript.h"
#include "game/play/AnimationEventsScript.h"
#include "tests/game/play/PlaySceneFixture.h"

#include <gmock/gmock.h>

#include <climits>

namespace nj {
namespace {

using testing::FloatNear;

// Drives a whole level to its win and checks the stored "totalCoins" balance apart from the labels
// that show it. The balance is compared as soon as the finish trigger has been entered, while the
// label text is read only after simulated seconds, because it counts up later. The remaining tests
// add the animation hook components to a panel themselves and call the hooks directly, so no clip
// has to play. Preferences and the vibration status outlive a single round, so the table tests set
// them again per case.
class CoinsTest : public test::PlaySceneFixture {
protected:
    // The balance is stored before play() so that the level starts with it. The press at needle z
    // 0 gives a centred launch; an off-centre one would already have lost before the finish
    // trigger is entered.
    GameManager& won(int balance) {
        Prefs::setInt("totalCoins", balance);
        GameManager& g = play();
        g.tapToPlay();
        pressAt(0.0f);
        enterTrigger(0, "complete");
        return g;
    }
    // Non-owning pointers in the spawner's child order. They must not be followed once the coins
    // have been removed.
    std::vector<SceneObject*> coins() {
        std::vector<SceneObject*> out;
        for (const auto& c : find("Canvas/Win/Spawner").children()) out.push_back(c.get());
        return out;
    }
    bool flying(SceneObject* coin) { return coin->getComponent<FlyingCoin>()->enabled(); }
};

TEST_F(CoinsTest, DoubleRewardAddsTheLevelsRewardOnceMore) {
    GameManager& gm = won(100);
    ASSERT_EQ(Prefs::getInt("totalCoins"), 150);
    // Called on the manager rather than through the button, so the second call below still reaches
    // it although the button is no longer interactable. The manager itself has to refuse it.
    gm.doubleReward();
    EXPECT_EQ(Prefs::getInt("totalCoins"), 200) << "the level's 50 again, not the balance doubled";
    EXPECT_FALSE(find("Canvas/Win/Double").getComponent<Button>()->interactable);
    gm.doubleReward();
    EXPECT_EQ(Prefs::getInt("totalCoins"), 200) << "once per win panel";
    simulate(10.0);
    EXPECT_EQ(find("Canvas/Win/Coins3").getComponent<Text>()->text, "200") << "the labels count the extra up too";
}

TEST_F(CoinsTest, CoinsPaidDuringTheLevelAreKeptByTheWin) {
    Prefs::setInt("totalCoins", 100);
    GameManager& gm = play();
    gm.tapToPlay();
    // Written after the level has begun: a win that added its 50 to the 100 read at the start
    // would store 150 and lose these 75.
    Prefs::setInt("totalCoins", 175); // a daily reward of 75, claimed over the run-up
    pressAt(0.0f);
    enterTrigger(0, "complete");
    EXPECT_EQ(Prefs::getInt("totalCoins"), 225);
    simulate(7.5);
    EXPECT_EQ(find("Canvas/Win/Coins3").getComponent<Text>()->text, "175") << "the win panel's balance before";
    simulate(3.0);
    EXPECT_EQ(find("Canvas/Win/Coins3").getComponent<Text>()->text, "225");
}

TEST_F(CoinsTest, DoubleRewardPaysNothingWithoutAWin) {
    // clang-format off
    struct NoWinCase { const char* state; float z; double wait; };
    // Half a second after a centred press the run is still open, as the stuck timer needs eight.
    // Needle z 0.5 loses at once, and 8 s is long enough for the fail panel to be up as well.
    const NoWinCase cases[] = {
        //  level state      needle z   seconds
        {   "running",       0.0f,      0.5  },
        {   "lost",          0.5f,      8.0  },
    };
    // clang-format on
    for (const NoWinCase& c : cases) {
        freshStore();
        Prefs::setInt("totalCoins", 100);
        GameManager& gm = play();
        gm.tapToPlay();
        pressAt(c.z);
        simulate(c.wait);
        gm.doubleReward();
        EXPECT_EQ(Prefs::getInt("totalCoins"), 100) << c.state;
    }
}

TEST_F(CoinsTest, BalanceStopsAtTheLargestInt) {
    // clang-format off
    struct SaturationCase { int balance; int afterWin; int afterDouble; };
    // With 50 paid per step, the first row has room for the win but is 30 short for the double;
    // the second already hits the limit at the win, 40 over.
    const SaturationCase cases[] = {
        //  stored balance    after the win     after double reward
        {   INT_MAX - 70,     INT_MAX - 20,     INT_MAX       },
        {   INT_MAX - 10,     INT_MAX,          INT_MAX       },
        {   INT_MAX,          INT_MAX,          INT_MAX       },
    };
    // clang-format on
    for (const SaturationCase& c : cases) {
        freshStore();
        GameManager& gm = won(c.balance);
        EXPECT_EQ(Prefs::getInt("totalCoins"), c.afterWin);
        gm.doubleReward();
        EXPECT_EQ(Prefs::getInt("totalCoins"), c.afterDouble);
        simulate(10.0);
        EXPECT_EQ(find("Canvas/Win/Coins3").getComponent<Text>()->text, std::to_string(c.afterDouble))
            << "labels stop too";
    }
}

TEST_F(CoinsTest, TruckEventReleasesOneCoinAFrameThatClosesOnTheBar) {
    won(0);
    find("Canvas/Win").setActive(true);
    auto& hooks = find("Canvas/Win").addComponent<AnimationEventScript>();
    hooks.onCoinsCue();
    const std::vector<SceneObject*> all = coins();
    // Fatal on a mismatch, since the indexing below needs three coins.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_TRUE(flying(all[0]));
    EXPECT_FALSE(flying(all[1]));
    step();
    EXPECT_TRUE(flying(all[1]));
    EXPECT_FALSE(flying(all[2]));
    // Coin 0 has had one frame: a share of 2 x 1/60 of the 20 m to the target.
    EXPECT_THAT(all[0]->transform().position().z, FloatNear(20.0f / 30, 1e-3f));
    step();
    EXPECT_TRUE(flying(all[2]));
    // The share is taken of the distance still left, so 29/30 remains after each frame: about
    // 0.667 m after one, 1.311 m after two.
    EXPECT_THAT(all[0]->transform().position().z, FloatNear(20 * (1 - (29.0f / 30) * (29.0f / 30)), 1e-3f));
    // Passed as one long frame: the share 2 x 0.5 is 1, which covers all the remaining distance
    // without overshooting.
    Runtime::frame(0.5f); // a frame of half a second or more lands a coin
    EXPECT_THAT(all[0]->transform().position().z, FloatNear(20, 1e-4f));
    // The last coin set off two frames after the first, just before the long frame, so it has now
    // flown 0.5 + 1.6 = 2.1 s.
    simulate(1.6);
    EXPECT_TRUE(find("Canvas/Win/Spawner").children().empty()) << "each coin is gone 2 s after it set off";
}

TEST_F(CoinsTest, HooksPlayTheirHapticsOnlyWithVibrationOn) {
    // clang-format off
    struct HookCase { const char* status; bool vibrates; };
    const HookCase cases[] = {
        //  "Vibrate"  haptics
        {   "true",    true  },
        {   "false",   false },
        {   "",        false },   // never loaded: off
    };
    // clang-format on
    for (const HookCase& c : cases) {
        SCOPED_TRACE(c.status);
        play();
        SoundManager::vibrationStatus = c.status;
        find("Canvas/Fail").setActive(true);
        auto& hooks = find("Canvas/Fail").addComponent<AnimationEventScript>();
        // Marks where this round begins in the haptics log, so that patterns from earlier rounds
        // are not counted.
        const std::size_t before = services.haptics.played().size();
        hooks.winSoundAndBuzz();
        hooks.failSoundAndBuzz();
        const std::vector<HapticPattern> played(services.haptics.played().begin() + long(before),
                                                services.haptics.played().end());
        const std::vector<HapticPattern> both = {HapticPattern::Success, HapticPattern::Failure};
        EXPECT_EQ(played, c.vibrates ? both : std::vector<HapticPattern>());
        // A new component is added per round, so the static instance has to move on to the latest
        // one.
        EXPECT_EQ(AnimationEventScript::instance.get(), &hooks);
    }
}

TEST_F(CoinsTest, SmallHooksActOnTheirOwnObject) {
    play();
    SceneObject& panel = find("Canvas/Pause");
    panel.setActive(true);
    auto& animator = panel.addComponent<Animator>();
    auto& hooks = panel.addComponent<AnimationEventsScript>();
    hooks.spawnCoins(); // no daily reward in this scene: nothing to start
    hooks.disableAnimator();
    EXPECT_FALSE(animator.enabled());
    // Checked between the two hooks: stopping the animator must leave the panel showing, and
    // hiding is left to the next call.
    EXPECT_TRUE(panel.activeSelf());
    hooks.hideObject();
    EXPECT_FALSE(panel.activeSelf());
}

} // namespace
} // namespace nj

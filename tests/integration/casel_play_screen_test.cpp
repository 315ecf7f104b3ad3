// Casel's play screen as a player meets it after the garage hands over: the first touch, even
// on the gas button, is the tap to play; one on the gas once the needle has swung to GO
// launches; the back key pauses and resumes instead of quitting.
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/ScriptedPlatform.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/UiLayout.h"
#include "game/play/GameManager.h"
#include "tests/support/SceneFixture.h"

namespace nj {
namespace {

class CaselPlayScreenTest : public test::SceneFixture {
protected:
    CaselPlayScreenTest() { Prefs::use(&store); }
    ~CaselPlayScreenTest() override {
        Time::setTimeScale(1);
        Prefs::use(nullptr);
    }
    void touch(Vec2 at) {
        Input::pushPointer({PointerEvent::Kind::Down, at, 1});
        step();
        Input::pushPointer({PointerEvent::Kind::Up, at, 1});
        step();
    }
    void back() {
        Input::pushKeyDown(Key::Escape);
        step();
        Input::pushKeyUp(Key::Escape);
    }

    PreferenceStore store;
    ScriptedPlatform services;
};

TEST_F(CaselPlayScreenTest, FirstTouchIsTheTapThenTheGasLaunchesAndBackPauses) {
    store.setInt("restartPrefs", 1); // straight into the level, as after a restart
    store.setString("_timer", "Standby");
    ASSERT_TRUE(SceneManager::openNow("Casel"));
    simulate(2.0); // the garage puts its trucks on their stands and hands over
    GameManager* gm = GameManager::instance.get();
    ASSERT_TRUE(gm);
    SceneObject* gas = SceneManager::activeScene()->find("GasButton");
    ASSERT_TRUE(gas);
    const auto at = UiLayout::locate(*gas, Input::screenSize());
    ASSERT_TRUE(at);
    touch(at->rect.center());
    EXPECT_TRUE(gm->tapped()) << "the prompt over the whole screen took the touch";
    EXPECT_FALSE(gm->pressCounted());
    touch(at->rect.center()); // the needle has only just left its end: the press is not counted
    EXPECT_FALSE(gm->pressCounted());
    simulate(0.55); // a quarter of the swing: the needle points at GO
    touch(at->rect.center());
    EXPECT_TRUE(gm->pressCounted());
    EXPECT_EQ(gm->outcome(), GameManager::Outcome::Running);
    Application::reset();
    back();
    EXPECT_EQ(Time::timeScale(), 0);
    back();
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(Application::quitRequested());
}

} // namespace
} // namespace nj

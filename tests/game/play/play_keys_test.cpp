// Keys and the game controller during play: each press goes through the control it stands for,
// and only while that control is on the screen.
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "tests/game/play/PlaySceneFixture.h"

namespace nj {
namespace {

class PlayKeysTest : public test::PlaySceneFixture {
protected:
    void press(Key key) {
        Input::pushKeyDown(key);
        step();
        Input::pushKeyUp(key);
    }
    bool paused() { return Time::timeScale() == 0 && shown("Canvas/Pause"); }
};

TEST_F(PlayKeysTest, ConfirmKeysTapThenLaunchAndBackKeysPauseAndResume) {
    // clang-format off
    struct KeyCase { double swingFirst; Key key; bool tapped, launched, paused; };
    const KeyCase steps[] = {
        //  swing s  key                 tapped  launched  paused
        {   0,       Key::Escape,        false,  false,    true  },   // back pauses, even before the tap
        {   0,       Key::Return,        false,  false,    false },   // confirm while paused resumes, nothing more
        {   0,       Key::Space,         true,   false,    false },   // the tap to play first...
        {   0,       Key::GamepadStart,  true,   false,    true  },
        {   0,       Key::GamepadB,      true,   false,    false },
        {   0,       Key::GamepadA,      true,   false,    false },   // the needle is still at its end
        {   0.5,     Key::GamepadA,      true,   true,     false },   // ...then the gas, at GO
        {   0,       Key::Escape,        true,   true,     true  },
        {   0,       Key::Escape,        true,   true,     false },
    };
    // clang-format on
    GameManager& gm = play();
    Application::reset();
    for (const KeyCase& c : steps) {
        simulate(c.swingFirst);
        press(c.key);
        EXPECT_EQ(gm.tapped(), c.tapped) << int(c.key);
        EXPECT_EQ(gm.pressCounted(), c.launched) << int(c.key);
        EXPECT_EQ(paused(), c.paused) << int(c.key);
    }
    EXPECT_FALSE(Application::quitRequested()) << "the back key quits only on the garage panel";
}

TEST_F(PlayKeysTest, KeysDoNothingOnceTheControlsAreGone) {
    GameManager& gm = play();
    press(Key::Space);
    simulate(0.5); // the needle swings from its end to GO
    press(Key::Space);
    ASSERT_TRUE(gm.pressCounted());
    simulate(8.5); // stuck: no finish in this scene
    simulate(7.0);
    ASSERT_TRUE(shown("Canvas/Fail"));
    press(Key::Escape);
    EXPECT_FALSE(paused()) << "nothing to pause on the fail panel";
}

} // namespace
} // namespace nj

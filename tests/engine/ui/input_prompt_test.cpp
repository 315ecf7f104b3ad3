// InputPrompt: the prompt names the control the player last used, TAP after a finger and the
// keys after a key, a controller's button or the mouse; a touch screen says TAP from the start.
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/ui/InputPrompt.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "tests/support/SceneFixture.h"

namespace nj {
namespace {

using InputPromptTest = test::SceneFixtureWith<ui::registerTypes>;

TEST_F(InputPromptTest, NamesTheControlOfThePlayersLastPress) {
    auto& o = scene().createObject("Hint");
    Text& text = o.addComponent<Text>();
    InputPrompt& prompt = o.addComponent<InputPrompt>();
    prompt.touch = "TAP";
    prompt.keys = "SPACE / A";
    struct Press {
        const char* what;
        void (*press)();
        const char* shown;
    };
    // clang-format off
    const Press presses[] = {
        {"nothing yet",         [] {},                                                           "SPACE / A"},
        {"a finger",            [] { Input::pushPointer({PointerEvent::Kind::Down, {5, 5}, 1}); }, "TAP"},
        {"the finger moving",   [] { Input::pushPointer({PointerEvent::Kind::Move, {9, 5}, 1}); }, "TAP"},
        {"the space key",       [] { Input::pushKeyDown(Key::Space); },                          "SPACE / A"},
        {"a finger again",      [] { Input::pushPointer({PointerEvent::Kind::Down, {5, 5}, 2}); }, "TAP"},
        {"a controller's A",    [] { Input::pushKeyDown(Key::GamepadA); },                       "SPACE / A"},
        {"a touch screen",      [] { Input::setTouchPlayer(true); },                             "TAP"},
        {"the mouse",           [] { Input::pushPointer({PointerEvent::Kind::Down, {5, 5}, 0}); }, "SPACE / A"},
    };
    // clang-format on
    for (const Press& p : presses) {
        p.press();
        step();
        EXPECT_EQ(text.text, p.shown) << "after " << p.what;
    }
}

} // namespace
} // namespace nj

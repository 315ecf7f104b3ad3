// Pointer routing: a scripted click reaches the button at a scene path and calls its bound
// actions by name; the topmost element under the pointer takes the press, so a panel over a
// button shields it; a press that leaves the button before its release is no click.
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputScript.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/ScriptRun.h"

namespace nj {
namespace {

// The target of the scene's bound actions. It records into static members so that a test can read
// the calls without looking up the component.
class ClickProbe : public Component {
public:
    static inline std::vector<std::string> calls;
    static inline std::vector<double> times; ///< Input::handledTime() at each TapWith
    static inline bool byPointer = false;    ///< Input::handlingPointer() at the last TapWith
    void Tap() { calls.push_back("Tap"); }
    void TapWith(int n) {
        calls.push_back("TapWith " + std::to_string(n));
        // Read while the action runs, because the time and the pointer flag describe the event
        // being handled at that moment.
        times.push_back(Input::handledTime());
        byPointer = Input::handlingPointer();
    }
    // Gives the actions the names that the scene's "call" strings use: "ClickProbe.Tap" is the
    // registered type name, a dot, then the action name.
    static void describe(TypeInfo<ClickProbe>& t) {
        t.action("Tap", &ClickProbe::Tap);
        t.action("TapWith", &ClickProbe::TapWith);
    }
};

// Two buttons side by side; a panel that covers the right one, off until a test turns it on.
const char* const menuScene = R"({ "objects": [
  { "id": "probe", "name": "Probe", "components": [ { "type": "ClickProbe" } ] },
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "Left", "position": [-300, 0, 0],
      "components": [ { "type": "RectTransform", "fields": { "size": [400, 200] } },
                      { "type": "Image", "fields": { "color": "#3a86ff", "cornerRadius": 40 } },
                      { "type": "Button", "fields": { "onClick": [
                          { "target": "#probe", "call": "ClickProbe.Tap" },
                          { "target": "#probe", "call": "ClickProbe.TapWith", "arg": 7 } ] } } ],
      "children": [ { "name": "Label", "components": [
                      { "type": "Text", "fields": { "text": "PLAY", "fontSize": 60 } } ] } ] },
    { "name": "Right", "position": [300, 0, 0],
      "components": [ { "type": "RectTransform", "fields": { "size": [400, 200] } },
                      { "type": "Image" },
                      { "type": "Button", "fields": {
                          "onPress": [ { "target": "#probe", "call": "ClickProbe.TapWith", "arg": 1 } ],
                          "onClick": [ { "target": "#probe", "call": "ClickProbe.TapWith", "arg": 2 } ] } } ] },
    { "id": "cover", "name": "Cover", "active": false, "position": [300, 0, 0],
      "components": [ { "type": "RectTransform", "fields": { "size": [600, 400] } },
                      { "type": "Image", "fields": { "color": [0, 0, 0, 0.5] } } ] }
  ] } ] })";

class PointerRoutingTest : public test::SceneFixture {
protected:
    // The types are registered before the scene that names them is loaded. One frame then runs, so
    // each test starts from a scene that has already been stepped.
    PointerRoutingTest() {
        ui::registerTypes();
        TypeRegistry::get().add<ClickProbe>("ClickProbe");
        // These lists are static and would otherwise still hold the calls of the test before.
        ClickProbe::calls.clear();
        ClickProbe::times.clear();
        load(menuScene);
        step();
    }
    // Runs the script with step() as its frame. The tests pass a length beyond their last event,
    // such as 0.3 s for a click at 0.1 s, which leaves frames for the event to play out.
    void play(const std::string& text, double seconds) {
        test::runScript(text, seconds, [this] { step(); });
    }
    using Calls = std::vector<std::string>;
};

// Left binds two actions to onClick; they run in the order the scene lists them, and the 7 is the
// "arg" of the second.
TEST_F(PointerRoutingTest, ScriptedClickCallsTheBoundActionsByNameInOrder) {
    play("0.1 click Canvas/Left\n", 0.3);
    EXPECT_EQ(ClickProbe::calls, (Calls{"Tap", "TapWith 7"}));
}

// The label is a child of Left with a Text and no Button of its own, so the press has to be taken
// by the button above it in the tree.
TEST_F(PointerRoutingTest, ClickOnALabelReachesTheButtonBelowIt) {
    play("0.1 click Canvas/Left/Label\n", 0.3);
    EXPECT_EQ(ClickProbe::calls, (Calls{"Tap", "TapWith 7"}));
}

// Cover is 600 x 400 about (1260, 540), so it spans x from 960 to 1560 and hides all of Right
// (1060 to 1460), while Left ends at 860. Cover has no Button, yet the press stops there: not even
// Right's onPress runs, which would have added "TapWith 1".
TEST_F(PointerRoutingTest, CoveredButtonGetsNothingAndTheTopOneKeepsWorking) {
    scene().find("Canvas")->findChild("Cover")->setActive(true);
    play("0.1 click Canvas/Right\n0.2 click Canvas/Left\n", 0.4);
    EXPECT_EQ(ClickProbe::calls, (Calls{"Tap", "TapWith 7"}));
}

// Left spans x from 460 to 860, so 1500 is well outside it. Left binds nothing to onPress, so an
// empty list means exactly that no click happened.
TEST_F(PointerRoutingTest, PressThatLeavesTheButtonBeforeReleaseIsNoClick) {
    Input::pushPointer({PointerEvent::Kind::Down, {660, 540}, 0}); // on Left
    step();
    Input::pushPointer({PointerEvent::Kind::Move, {1500, 540}, 0});
    Input::pushPointer({PointerEvent::Kind::Up, {1500, 540}, 0});
    step();
    EXPECT_TRUE(ClickProbe::calls.empty());
}

TEST_F(PointerRoutingTest, ButtonTintsAndShrinksWhilePressedAndGreysWhenDisabled) {
    auto* button = scene().find("Canvas/Left")->getComponent<Button>();
    // Asked for by its base type, this finds Left's Image, the graphic that the button tints.
    auto* face = scene().find("Canvas/Left")->getComponent<Graphic>();
    Input::pushPointer({PointerEvent::Kind::Down, {660, 540}, 0});
    step();
    EXPECT_EQ(face->stateTint, button->pressedColor);
    UiDrawList drawn;
    // The draw list holds what is shown, with the pressed scale applied, whereas UiLayout::locate
    // below gives the laid-out rectangle. Comparing the two shows that the shrinking affects
    // drawing alone.
    UiSystem::buildDrawList(scene(), Input::screenSize(), drawn);
    ASSERT_FALSE(drawn.empty());
    const Rect shown = drawn[0].rect; // Left's image is the first graphic
    EXPECT_NEAR(shown.w, 400 * button->pressedScale, 1e-3f) << "drawn shrunk";
    EXPECT_NEAR(shown.center().x, 660, 1e-3f) << "about its pivot";
    EXPECT_NEAR(UiLayout::locate(button->object(), Input::screenSize())->rect.w, 400, 1e-3f)
        << "the press area keeps its size";
    // A release just inside the full-size edge still clicks.
    Input::pushPointer({PointerEvent::Kind::Up, {462, 540}, 0});
    // The release at x 462 is 198 pixels from the centre at 660, just within the full half width
    // of 200. If the press area shrank with the picture, a finger near the edge would lose its
    // click.
    step();
    EXPECT_EQ(ClickProbe::calls, (Calls{"Tap", "TapWith 7"}));
    Input::pushPointer({PointerEvent::Kind::Down, {660, 540}, 0});
    step();
    Input::pushPointer({PointerEvent::Kind::Up, {660, 540}, 0});
    step();
    EXPECT_EQ(face->stateTint, button->normalColor);
    // No pointer event follows; the next frame alone must pick up the change and grey the button.
    button->interactable = false;
    step();
    EXPECT_EQ(face->stateTint, button->disabledColor);
}

TEST_F(PointerRoutingTest, NonInteractableButtonSwallowsThePressSilently) {
    scene().find("Canvas/Left")->getComponent<Button>()->interactable = false;
    play("0.1 click Canvas/Left\n", 0.3);
    EXPECT_TRUE(ClickProbe::calls.empty());
}

// The bad event is followed by a good one, to show that the script carries on. Right's click gives
// two calls, 1 from onPress and 2 from onClick.
TEST_F(PointerRoutingTest, MissingPathIsLoggedAndSkipped) {
    // Created before the script runs so that the message is caught.
    LogCapture log;
    play("0.1 click Canvas/Nowhere\n0.2 click Canvas/Right\n", 0.4);
    EXPECT_TRUE(log.contains("no active UI object at Canvas/Nowhere"));
    EXPECT_EQ(ClickProbe::calls, (Calls{"TapWith 1", "TapWith 2"}));
}

// Each row presses the centre of Right, checks the calls, then moves and releases in a later
// frame. That separates what the press caused from what the release added.
TEST_F(PointerRoutingTest, PressActionsRunAsThePressBeginsWhereverItEnds) {
    Button& right = *scene().find("Canvas/Right")->getComponent<Button>();
    // clang-format off
    struct PressCase { bool interactable; Vec2 releaseAt; Calls atDown, atUp; };
    // atUp lists all the calls since the row began, so it repeats those of atDown. (100, 100) lies
    // outside Right, which starts at x 1060.
    const PressCase cases[] = {
        //  interactable  released at    calls at the press      and at the release
        {   true,         {1260, 540},   {"TapWith 1"},          {"TapWith 1", "TapWith 2"} },   // a click too
        {   true,         {100, 100},    {"TapWith 1"},          {"TapWith 1"}              },   // slid off: no click
        {   false,        {1260, 540},   {},                     {}                         },
    };
    // clang-format on
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.interactable);
        // The rows share one scene and one probe, so each must start from an empty list.
        ClickProbe::calls.clear();
        right.interactable = c.interactable;
        Input::pushPointer({PointerEvent::Kind::Down, {1260, 540}, 0});
        step();
        EXPECT_EQ(ClickProbe::calls, c.atDown);
        Input::pushPointer({PointerEvent::Kind::Move, c.releaseAt, 0});
        Input::pushPointer({PointerEvent::Kind::Up, c.releaseAt, 0});
        step();
        EXPECT_EQ(ClickProbe::calls, c.atUp);
    }
}

// "up" names no path: it lifts the finger where "down" put it, here over Right, so the lift
// completes a click. Right binds TapWith to both onPress and onClick, which gives one recorded
// time for each end of the touch.
TEST_F(PointerRoutingTest, AHeldPressActsWhereAndWhenTheFingerLandedAndTheLiftOnlyClicks) {
    play("0.105 down Canvas/Right\n0.6 up\n", 1.0);
    EXPECT_EQ(ClickProbe::calls, (Calls{"TapWith 1", "TapWith 2"}))
        << "the press as it lands; the lift over the button";
    // Stops the test here if a call is missing, before the list is indexed.
    ASSERT_EQ(ClickProbe::times.size(), 2u);
    EXPECT_DOUBLE_EQ(ClickProbe::times[0], 0.105) << "the touch's own moment, not its frame's";
    EXPECT_DOUBLE_EQ(ClickProbe::times[1], 0.6);
    EXPECT_TRUE(ClickProbe::byPointer) << "a touch, not a key";
}

TEST_F(PointerRoutingTest, SliderFollowsTheDragAndReportsEachChange) {
    // Replaces the menu loaded by the constructor. The bar is 1000 wide and centred at x 960, so
    // it runs from 460 to 1460 and each pixel is worth 0.001 of the value.
    load(R"({ "objects": [
      { "id": "probe", "name": "Probe", "components": [ { "type": "ClickProbe" } ] },
      { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
        { "name": "Volume", "components": [
            { "type": "RectTransform", "fields": { "size": [1000, 60] } }, { "type": "Image" },
            { "type": "Slider", "fields": { "value": 0.5, "fillRect": "#fill",
                "onValueChanged": [ { "target": "#probe", "call": "ClickProbe.Tap" } ] } } ],
          "children": [ { "id": "fill", "name": "Fill", "components": [
            { "type": "RectTransform", "fields": { "anchorMin": [0, 0], "anchorMax": [0.5, 1], "size": [0, 0] } } ] } ] }
      ] } ] })");
    step();
    auto* slider = scene().find("Canvas/Volume")->getComponent<Slider>();
    play("0.1 click Canvas/Volume 0.3 0.5\n", 0.2);
    EXPECT_NEAR(slider->value(), 0.3f, 1e-4f) << "a scripted click at a fraction of the bar";
    // The scripted click moved the value from 0.5 to 0.3 and may have reported it; the count at
    // the end is for the drag alone.
    ClickProbe::calls.clear();
    Input::pushPointer({PointerEvent::Kind::Down, {460 + 250, 540}, 0}); // a quarter along
    step();
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
    // The drag began on the bar, so it goes on steering the slider from outside. (3000 - 460) /
    // 1000 would be 2.54, and the value stops at 1.
    Input::pushPointer({PointerEvent::Kind::Move, {3000, 900}, 0}); // far past the end, off the bar
    step();
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    Input::pushPointer({PointerEvent::Kind::Up, {3000, 900}, 0});
    step();
    // The fill shows the value through its right anchor, which the scene set to 0.5.
    EXPECT_FLOAT_EQ(scene().find("Canvas/Volume/Fill")->getComponent<RectTransform>()->anchorMax.x, 1.0f);
    // One report for 0.25 and one for 1.0; the release at the same spot changes nothing and adds
    // none.
    EXPECT_EQ(ClickProbe::calls, (Calls{"Tap", "Tap"}));
}

} // namespace
} // namespace nj

// Animator: clips on transform, colour and active properties, looping or once, named states,
// the enabled flag freezing the pose, and events calling actions by name.
#include "engine/anim/AnimTypes.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneReader.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTypes.h"
#include "tests/support/SceneFixture.h"

namespace nj {
namespace {

// Runs an Animator through simulated time and checks the pose, the events and the log it leaves,
// then feeds bad clips and scenes to their readers and checks the error text. The clips are JSON
// written out below, and the fixture hangs them on a small object tree whose names match their
// track paths. Clip events reach this probe by action name, and it notes them in a static list
// that the fixture empties as it is built.
class EventProbe : public Component {
public:
    // Static, so a test reads it without finding the component; it also outlives each test, and
    // old calls would show up in the next one if nothing cleared it.
    static inline std::vector<std::string> calls;
    void Ping() { calls.push_back("Ping"); }
    void Count(int n) { calls.push_back("Count " + std::to_string(n)); }
    // An event carries just a name, so each method is bound to one here; Count's number comes from
    // the event's "arg", which makes the flash clip's call read "Count 3".
    static void describe(TypeInfo<EventProbe>& t) {
        t.action("Ping", &EventProbe::Ping);
        t.action("Count", &EventProbe::Count);
    }
};

// Both clips get the same reference name, "test". States go by the "name" inside the JSON, which
// is why the tests ask for "pulse" and "lowCoinAnim".
AnimationClipRef clip(const std::string& json) {
    auto c = std::make_shared<const AnimationClip>(AnimationClip::fromJson(nlohmann::json::parse(json), "test.json"));
    return {"test", c};
}

// The scale tells the clip's time: 0.25 s is halfway to the 0.5 s key, so x is 1.5. Looping each
// second, the event comes round at 0.5, 1.5 and 2.5 s.
const char* const pulse = R"({ "name": "pulse", "loop": true, "length": 1,
  "tracks": [ { "property": "scale", "keys": [[0, [1, 1, 1]], [0.5, [2, 2, 1]], [1, [1, 1, 1]]] } ],
  "events": [ { "time": 0.5, "call": "Ping" } ] })";
const char* const flash = R"({ "name": "lowCoinAnim",
  "tracks": [ { "path": "Price", "property": "color", "keys": [[0, "#ffffff"], [0.4, "#ff0000"]] },
              { "path": "Price", "property": "position.y", "ease": "step", "keys": [[0, 0], [0.2, -10]] },
              { "path": "Badge", "property": "active", "keys": [[0, true], [0.3, false]] } ],
  "events": [ { "time": 0.4, "call": "Count", "arg": 3 } ] })";

class AnimatorTest : public test::SceneFixture {
protected:
    // The children must be called Price and Badge, as the flash tracks look them up by those
    // names, and Price needs an Image for its colour track to write to.
    AnimatorTest() {
        ui::registerTypes();
        anim::registerTypes();
        TypeRegistry::get().add<EventProbe>("EventProbe");
        EventProbe::calls.clear();
        auto& root = scene().createObject("Coins");
        root.addComponent<EventProbe>();
        price = &scene().createObject("Price", &root);
        price->addComponent<Image>();
        badge = &scene().createObject("Badge", &root);
        root.setActive(false); // the animator's fields go in before it is created
        animator = &root.addComponent<Animator>();
        // Order matters: the first clip is the one that starts by itself, and the tests that never
        // call Play count on it being the pulse.
        animator->clips = {clip(pulse), clip(flash)};
        root.setActive(true);
    }
    SceneObject* price;
    SceneObject* badge;
    Animator* animator;
    using Calls = std::vector<std::string>;
};

TEST_F(AnimatorTest, FirstClipPlaysOnCreationAndLoopsFiringItsEventEachTime) {
    EXPECT_EQ(animator->currentState(), "pulse");
    simulate(0.25);
    EXPECT_NEAR(animator->object().transform().localScale().x, 1.5f, 0.05f);
    // 2.25 s have now passed, beyond the events at 0.5 and 1.5 s but short of the one at 2.5 s,
    // hence two pings.
    simulate(2.0);
    EXPECT_EQ(EventProbe::calls, (Calls{"Ping", "Ping"}));
    EXPECT_TRUE(animator->isPlaying());
}

TEST_F(AnimatorTest, NamedOneShotStateHoldsItsLastPoseAndFiresOnce) {
    animator->Play("lowCoinAnim");
    simulate(0.1);
    EXPECT_FLOAT_EQ(price->transform().localPosition().y, 0); // stepped, not yet at 0.2
    EXPECT_TRUE(badge->activeSelf());
    // 1.1 s in all, well past the last key at 0.4 s: a clip that looped would have called Count
    // again and moved the pose off its end.
    simulate(1.0);
    const Color c = price->getComponent<Image>()->color;
    EXPECT_EQ(c, Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(price->transform().localPosition().y, -10);
    EXPECT_FALSE(badge->activeSelf());
    EXPECT_FALSE(animator->isPlaying());
    EXPECT_EQ(EventProbe::calls, (Calls{"Count 3"}));
}

TEST_F(AnimatorTest, DisabledAnimatorFreezesThePoseAndResumesWhereItStopped) {
    simulate(0.25);
    animator->setEnabled(false);
    const float frozen = animator->object().transform().localScale().x;
    simulate(1.0);
    EXPECT_FLOAT_EQ(animator->object().transform().localScale().x, frozen);
    EXPECT_TRUE(EventProbe::calls.empty());
    animator->setEnabled(true);
    // 0.25 s before the freeze and 0.3 s after make 0.55 s, just past the event. Had the clip
    // started over it would be at 0.3 s with no ping; had the frozen second counted, at 1.55 s
    // with two.
    simulate(0.3);
    EXPECT_EQ(EventProbe::calls, (Calls{"Ping"}));
}

TEST_F(AnimatorTest, PausedGameFreezesScaledAnimators) {
    Time::setTimeScale(0);
    simulate(1.0);
    EXPECT_FLOAT_EQ(animator->stateTime(), 0);
    animator->unscaledTime = true;
    simulate(0.5);
    EXPECT_NEAR(animator->stateTime(), 0.5f, 0.02f);
    // The time scale is global, so it is put back for the tests that follow; the checks above are
    // EXPECTs, which let the test run on to here even when they fail.
    Time::setTimeScale(1);
}

TEST_F(AnimatorTest, AStateStartedBetweenFramesIsAsFarOnAsTheTimeSinceItsStart) {
    simulate(0.1);
    // 0.1571 is no round number of frames, so the start lands inside a frame. The next 0.1 s ends
    // before it, and the 0.3 s after that crosses it.
    const double start = Time::time() + 0.1571; // between frames, ahead
    animator->playFrom("pulse", start);
    simulate(0.1);
    EXPECT_FLOAT_EQ(animator->stateTime(), 0) << "holding the first pose until its start";
    simulate(0.3);
    const double frameEnd = Time::time() + Time::deltaTime(); // the time the pose is for
    EXPECT_NEAR(animator->stateTime(), frameEnd - start, 1e-5);

    // The pose is checked before any further frame, so playFrom itself must apply it: 0.5 s into
    // the pulse is the peak, scale 2. Half a second later the start is still half a second off,
    // and the state time has not moved.
    animator->playFrom("pulse", Time::time() + 1, 0.5f); // held halfway through its clip
    EXPECT_NEAR(animator->object().transform().localScale().x, 2.0f, 1e-5);
    simulate(0.5);
    EXPECT_FLOAT_EQ(animator->stateTime(), 0.5f);
}

TEST_F(AnimatorTest, UnknownStateIsLoggedAndChangesNothing) {
    LogCapture log;
    animator->Play("spin");
    EXPECT_EQ(animator->currentState(), "pulse");
    EXPECT_TRUE(log.contains("no state \"spin\""));
}

TEST(AnimationClipTest, BrokenClipsNameTheFileAndThePlace) {
    struct Bad {
        const char* json;
        const char* error;
    };
    // clang-format off
    const Bad cases[] = {
        //  clip                                                                         error
        {R"({ "loop": true })",                                                         "c.json: name: a clip needs a name"},
        {R"({ "name": "a", "tracks": [ { "property": "size", "keys": [[0, 1]] } ] })",  "tracks[0]: property: unknown property \"size\""},
        {R"({ "name": "a", "tracks": [ { "property": { "x": 1 }, "keys": [[0, 1]] } ] })", "tracks[0]: property: expected a property name"},
        {R"({ "name": "a", "tracks": [ { "property": 3, "keys": [[0, 1]] } ] })",       "tracks[0]: property: expected a property name"},
        {R"({ "name": "a", "tracks": [ { "property": "scale", "keys": [[0, 1]] } ] })", "tracks[0].keys[0]: expected [x, y, z]"},
        {R"({ "name": "a", "tracks": [ { "property": "position.x", "keys": [[1, 0], [0.5, 1]] } ] })", "keys[1]: key times must be 0 or more and in order"},
        {R"({ "name": "a", "tracks": [ { "property": "color", "keys": [[0, "#zzzzzz"]] } ] })", "keys[0]: bad colour digits"},
        {R"({ "name": "a", "tracks": [ { "property": "active", "keys": [[0, 1]] } ] })", "keys[0]: expected true or false"},
        {R"({ "name": "a", "length": 0.1, "events": [ { "time": 0.5, "call": "X" } ] })", "length: shorter than the last key or event"},
        {R"({ "name": "a", "speed": 2 })",                                              "c.json: speed: unknown member"},
    };
    // clang-format on
    for (const auto& c : cases) {
        // Text that is not JSON at all throws the parser's own exception, not SceneError, so a
        // typo in a row fails the test instead of passing for a refused clip.
        try {
            AnimationClip::fromJson(nlohmann::json::parse(c.json), "c.json");
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const SceneError& e) {
            // A row holds only part of the message, enough to pin the place and the reason.
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
}

TEST(AnimationClipTest, SamplingEasesBetweenKeysAndClampsOutside) {
    // Three tracks with the same keys, differing only in ease; the cases below pick them by
    // position, so their order is part of the test.
    const auto c = AnimationClip::fromJson(nlohmann::json::parse(R"({ "name": "a", "tracks": [
        { "property": "position.x", "keys": [[0, 0], [1, 10]] },
        { "property": "position.x", "ease": "smooth", "keys": [[0, 0], [1, 10]] },
        { "property": "position.x", "ease": "step", "keys": [[0, 0], [1, 10]] } ] })"),
                                           "c.json");
    // The smoothstep row is 3t² - 2t³ at t = 0.25: 0.1875 - 0.03125 = 0.15625, times the 10
    // between the keys gives 1.5625.
    struct Sample {
        int track;
        float t, x;
    };
    // clang-format off
    const Sample cases[] = {
        // track  time   x
        {0,       0.25f, 2.5f},    // linear
        {1,       0.25f, 1.5625f}, // smoothstep
        {2,       0.99f, 0},       // step holds the earlier key
        {0,       -1,    0},       // before the first key
        {0,       5,     10},      // after the last key
    };
    // clang-format on
    for (const auto& s : cases) EXPECT_NEAR(c.tracks[s.track].sample(s.t).x, s.x, 1e-4f) << s.track << " " << s.t;
}

// Uses the fixture for its type registration, since the scene text names the Animator by type. No
// clip may ever be added under the name used here.
TEST_F(AnimatorTest, SceneNamingAMissingClipFailsToLoad) {
    SceneReader reader;
    try {
        reader.buildSceneFromText(R"({ "objects": [ { "name": "A", "components": [
            { "type": "Animator", "fields": { "clips": ["Animations/NoSuchClip"] } } ] } ] })",
                                  "scenes/T.json");
        ADD_FAILURE() << "loaded";
    } catch (const SceneError& e) {
        EXPECT_NE(std::string(e.what()).find("clips[0]: Animations/NoSuchClip.json: no such animation clip"),
                  std::string::npos)
            << e.what();
    }
}

TEST_F(AnimatorTest, AClipTrackNamingNoObjectFailsToLoad) {
    // The needle's swing turns its child "pin": without one it would never move.
    const auto build = [](const char* children) {
        // Only the child list differs between the two scenes, so the missing pin is the one thing
        // that can make the second fail.
        return std::string(R"({ "objects": [ { "name": "Needle", "children": )") + children +
               R"(, "components": [ { "type": "Animator", "fields": { "clips": ["Animations/NeedleSwing"] } } ] } ] })";
    };
    SceneReader reader;
    EXPECT_NO_THROW(reader.buildSceneFromText(build(R"([ { "name": "pin" } ])"), "scenes/T.json"));
    try {
        reader.buildSceneFromText(build("[]"), "scenes/T.json");
        ADD_FAILURE() << "loaded";
    } catch (const SceneError& e) {
        // The whole trail is expected: scene file, field, clip file, track path and the object
        // searched, so that an author can find the fault from the one line.
        EXPECT_NE(std::string(e.what()).find(
                      "scenes/T.json: objects[0].components[0].fields.clips[0]: Animations/NeedleSwing: track path "
                      "\"pin\" names no object under 'Needle'"),
                  std::string::npos)
            << e.what();
    }
}

} // namespace
} // namespace nj

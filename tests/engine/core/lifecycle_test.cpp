// Component lifecycle: creation waits for the object to be active, then created → enabled →
// first frame; deactivation disables; destroy is deferred to the end of the frame.
#include "engine/core/Scene.h"
#include "tests/support/SceneFixture.h"

#include <string>
#include <vector>

namespace nj {
namespace {

// Shared by all recorders in the file, so one list shows the order of callbacks across objects as
// well as within one. It outlives each test and has to be emptied between runs.
std::vector<std::string> calls;

class Recorder : public Component {
public:
    explicit Recorder(std::string l = "r") : label(std::move(l)) {}
    std::string label;
    void awake() override { calls.push_back(label + ".awake"); }
    void onEnable() override { calls.push_back(label + ".enable"); }
    void start() override { calls.push_back(label + ".start"); }
    void update() override { calls.push_back(label + ".update"); }
    void lateUpdate() override { calls.push_back(label + ".late"); }
    void onDisable() override { calls.push_back(label + ".disable"); }
    void onDestroy() override { calls.push_back(label + ".destroy"); }
};

using Strings = std::vector<std::string>;

class LifecycleTest : public test::SceneFixture {
protected:
    // GoogleTest builds a new fixture for each test, so this runs before each body and drops what
    // earlier tests recorded.
    LifecycleTest() { calls.clear(); }
    // Adding to an active object creates the component at once, so the label goes in first.
    Recorder& add(SceneObject& o, const std::string& label) { return o.addComponent<Recorder>(label); }
};

TEST_F(LifecycleTest, ActiveObjectRunsCreatedEnabledThenFirstFrameThenUpdates) {
    auto& o = scene().createObject("A");
    add(o, "a");
    EXPECT_EQ(calls, (Strings{"a.awake", "a.enable"}));
    step();
    EXPECT_EQ(calls, (Strings{"a.awake", "a.enable", "a.start", "a.update", "a.late"}));
}

TEST_F(LifecycleTest, InactiveObjectCreatesNothingUntilActivatedThroughItsParent) {
    auto& parent = scene().createObject("Parent");
    // Switched off before the child exists, so the recorder is added to an object that is inactive
    // only through its parent.
    parent.setActive(false);
    auto& child = scene().createObject("Child", &parent);
    add(child, "c");
    step(3);
    EXPECT_TRUE(calls.empty());
    parent.setActive(true);
    // Checked before any step: activation itself runs awake and enable, while start waits for the
    // next frame.
    EXPECT_EQ(calls, (Strings{"c.awake", "c.enable"}));
    step();
    EXPECT_EQ(calls.at(2), "c.start");
}

TEST_F(LifecycleTest, DeactivateDisablesAndReactivateEnablesWithoutSecondCreation) {
    auto& o = scene().createObject("A");
    add(o, "a");
    step();
    // Drops the entries of the first frame. A second awake or start after reactivation would then
    // show up as an extra entry.
    calls.clear();
    o.setActive(false);
    // A whole frame while switched off. It must add nothing, so the expected list goes straight
    // from disable to enable.
    step();
    o.setActive(true);
    step();
    EXPECT_EQ(calls, (Strings{"a.disable", "a.enable", "a.update", "a.late"}));
}

TEST_F(LifecycleTest, ComponentSwitchedOffBeforeItsFirstFrameStartsOnlyOnceBackOn) {
    struct Switcher : Component {
        Component* target = nullptr;
        void start() override { target->setEnabled(false); }
    };
    enum class Off { Disabled, ObjectDeactivated, DisabledByAnEarlierStart };
    const Off cases[] = {
        Off::Disabled,                 // right after it was added
        Off::ObjectDeactivated,        // its object switched off
        Off::DisabledByAnEarlierStart, // inside the frame, by a component starting before it
    };
    for (const Off off : cases) {
        SCOPED_TRACE(static_cast<int>(off));
        Runtime::reset();
        // Cleared after the reset, so that entries made by tearing down the previous case's
        // recorder don't leak into this one.
        calls.clear();
        auto& o = scene().createObject("A");
        // Added ahead of the recorder because start follows the order of adding here; the other
        // way round, the recorder would log its start before being switched off.
        Switcher* switcher = off == Off::DisabledByAnEarlierStart ? &o.addComponent<Switcher>() : nullptr;
        Recorder& r = add(o, "a");
        // Start runs no earlier than the first step, so the target is set before it is used.
        if (switcher) switcher->target = &r;
        if (off == Off::Disabled) r.setEnabled(false);
        if (off == Off::ObjectDeactivated) o.setActive(false);
        step(2);
        EXPECT_EQ(calls, (Strings{"a.awake", "a.enable", "a.disable"})) << "no first frame while off";
        calls.clear();
        if (off == Off::ObjectDeactivated)
            o.setActive(true);
        else
            r.setEnabled(true);
        // Two frames tell a single start from a repeated one: start, update and late in the first,
        // then only update and late in the second.
        step(2);
        EXPECT_EQ(calls, (Strings{"a.enable", "a.start", "a.update", "a.late", "a.update", "a.late"}));
    }
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    struct Killer : Component {
        SceneObject* victim = nullptr;
        void update() override {
            if (victim) scene()->destroy(*victim);
            // Forgetting the victim keeps later updates from asking again for an object that is
            // already gone.
            victim = nullptr;
        }
    };
    auto& victim = scene().createObject("Victim");
    add(victim, "v");
    auto& killer = scene().createObject("Killer").addComponent<Killer>();
    killer.victim = &victim;
    // The plain reference dangles once the frame ends, so the check afterwards goes through the
    // weak handle, which turns empty on deletion.
    Weak<SceneObject> handle(&victim);
    step();
    // The victim still got its late update in the frame of its destroy.
    EXPECT_EQ(calls, (Strings{"v.awake", "v.enable", "v.start", "v.update", "v.late", "v.disable", "v.destroy"}));
    EXPECT_FALSE(handle);
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        bool done = false;
        void update() override {
            if (done) return;
            done = true;
            object().addComponent<Recorder>("new");
        }
    };
    scene().createObject("S").addComponent<Spawner>();
    step();
    // Created at once, but neither updated nor late-updated before its first frame.
    EXPECT_EQ(calls, (Strings{"new.awake", "new.enable"}));
    step();
    // Entries 0 and 1 came from the first frame, so index 2 is the first thing the second frame
    // recorded.
    EXPECT_EQ(calls.at(2), "new.start");
}

} // namespace
} // namespace nj

// The frame: fixed steps, then first frames, updates, routines, late updates, module phases and
// deferred destruction, in that order; time scale 0 freezes everything counted in game time.
#include "engine/core/FrameHooks.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "tests/support/SceneFixture.h"

#include <string>
#include <vector>

namespace nj {
namespace {

// The hooks and the Stepper write to this one log, so its order is the order in which the frame
// ran them. The fixture's constructor clears it for each test.
std::vector<std::string> order;

class Stepper : public Component {
public:
    int fixedSteps = 0;
    // Starts at -1 so that a component that was never updated differs from one that was updated
    // with a delta of 0.
    float lastDelta = -1;
    void start() override { order.push_back("start"); }
    void fixedUpdate() override {
        ++fixedSteps;
        order.push_back("fixed");
    }
    void update() override {
        lastDelta = Time::deltaTime();
        order.push_back("update");
    }
    void lateUpdate() override { order.push_back("late"); }
    Routine tick() {
        for (;;) {
            // The wait comes before the log entry, so the routine writes nothing until a later
            // frame resumes it.
            co_await nextFrame();
            order.push_back("routine");
        }
    }
};

class FrameTest : public test::SceneFixture {
protected:
    FrameTest() {
        order.clear();
        // The first entry spells out std::pair because the element type is deduced from it; the
        // other entries are bare braces.
        for (auto [phase, name] : {std::pair{FramePhase::Input, "input"},
                                   {FramePhase::FixedStep, "physics"},
                                   {FramePhase::Animation, "animation"},
                                   {FramePhase::Render, "render"},
                                   {FramePhase::EndFrame, "end"}})
            hooks.push_back(FrameHooks::add(phase, [n = std::string(name)](Scene&) { order.push_back(n); }));
    }
    ~FrameTest() override {
        // The hooks are registered outside the scene and would otherwise keep writing to the log
        // in later tests.
        for (int id : hooks) FrameHooks::remove(id);
    }
    std::vector<int> hooks;
};

TEST_F(FrameTest, PhasesRunInContractOrder) {
    auto& s = scene().createObject("S").addComponent<Stepper>();
    s.startRoutine(s.tick());
    step(); // frame 1: 1/60 s, no fixed step due yet
    // Drops the first frame's entries, among them the one-time start, so that the comparison below
    // sees an ordinary frame.
    order.clear();
    step(); // frame 2: 2/60 s = one 0.02 s step is due
    EXPECT_EQ(order, (std::vector<std::string>{"input", "fixed", "physics", "update", "routine", "late", "animation",
                                               "render", "end"}));
}

TEST_F(FrameTest, FixedStepsFollowScaledTime) {
    auto& s = scene().createObject("S").addComponent<Stepper>();
    simulate(1.0);
    EXPECT_EQ(s.fixedSteps, 50); // 1 s / 0.02 s
    Time::setTimeScale(0.5f);
    simulate(1.0);
    // At half speed one real second is 0.5 s of game time, or 25 steps, on top of the 50 already
    // taken.
    EXPECT_EQ(s.fixedSteps, 75);
}

TEST_F(FrameTest, TimeScaleZeroFreezesFixedStepsAndGameTimeButUpdatesStillRun) {
    auto& s = scene().createObject("S").addComponent<Stepper>();
    step(10);
    const int steps = s.fixedSteps;
    // The last normal frame is not yet part of game time when this is read. It is added once the
    // next frame runs, so 31 frames at scale 0 still raise the time by a single 1/60 s.
    const double t = Time::time();
    Time::setTimeScale(0);
    order.clear();
    step(30);
    EXPECT_EQ(s.fixedSteps, steps);
    EXPECT_EQ(std::count(order.begin(), order.end(), "update"), 30);
    EXPECT_FLOAT_EQ(s.lastDelta, 0);
    step();
    EXPECT_NEAR(Time::time(), t + 1 / 60.0, 1e-6); // only the frame that ran before the pause
    Time::setTimeScale(1);
}

TEST_F(FrameTest, LookupSeesActiveObjectsButChildLookupSeesAll) {
    auto& root = scene().createObject("Canvas");
    auto& hidden = scene().createObject("Garage", &root);
    hidden.setTag("menu");
    hidden.setActive(false);
    EXPECT_EQ(scene().find("Garage"), nullptr);
    EXPECT_EQ(scene().findWithTag("menu"), nullptr);
    // The search from the parent finds the child although it is inactive, which gives code a way
    // to reach a hidden object and switch it on.
    EXPECT_EQ(root.findChild("Garage"), &hidden);
    hidden.setActive(true);
    EXPECT_EQ(scene().find("Garage"), &hidden);
    EXPECT_EQ(scene().find("Canvas/Garage"), &hidden);
    EXPECT_EQ(scene().findAllWithTag("menu").size(), 1u);
}

class Singleton : public Component {
public:
    // The handle is static and so outlives each scene. It has to notice by itself that its
    // component is gone, since nothing here clears it.
    static inline Instance<Singleton> instance;
    void awake() override { instance = this; }
};

TEST_F(FrameTest, InstanceHandleReadsEmptyOnceItsComponentIsGone) {
    auto& o = scene().createObject("S");
    o.addComponent<Singleton>();
    EXPECT_NE(Singleton::instance.get(), nullptr);
    scene().destroy(o);
    EXPECT_NE(Singleton::instance.get(), nullptr); // deferred to the end of the frame
    step();
    EXPECT_EQ(Singleton::instance.get(), nullptr);

    scene().createObject("S2").addComponent<Singleton>();
    // Here the component goes with its whole scene, without a destroy call and without a further
    // frame, and the handle must read empty all the same.
    SceneManager::run(std::make_unique<Scene>("Next"));
    EXPECT_EQ(Singleton::instance.get(), nullptr); // the scene it lived in was replaced
}

} // namespace
} // namespace nj

// Timed routines: start runs to the first wait; game-time waits freeze at time scale 0; a wait
// shorter than a frame ends next frame; routines end with their object's deactivation.
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "tests/support/SceneFixture.h"

#include <string>
#include <vector>

namespace nj {
namespace {

class Runner : public Component {
public:
    std::vector<std::string> log;
    long frameOf(const std::string& entry) const {
        for (std::size_t i = 0; i < log.size(); ++i)
            if (log[i] == entry) return frames[i];
        return -1;
    }
    void mark(const std::string& entry) {
        log.push_back(entry);
        frames.push_back(Time::frameCount());
    }
    std::vector<long> frames;

    Routine waitGame(double s) {
        mark("begin");
        co_await waitSeconds(s);
        mark("end");
    }
    Routine waitReal(double s) {
        co_await waitRealSeconds(s);
        mark("real");
    }
    Routine child() {
        mark("child-begin");
        co_await waitSeconds(0.5);
        mark("child-end");
    }
    Routine parent() {
        mark("parent-begin");
        co_await child();
        mark("parent-end");
    }
    Routine selfDeactivate() {
        mark("before");
        object().setActive(false);
        mark("same-step"); // the step that switched us off still finishes
        co_await nextFrame();
        mark("never");
    }
};

using RoutineTest = test::SceneFixture;

TEST_F(RoutineTest, StartRunsAtOnceUpToTheFirstWait) {
    auto& r = scene().createObject("R").addComponent<Runner>();
    r.startRoutine(r.waitGame(1));
    EXPECT_EQ(r.log, std::vector<std::string>{"begin"});
}

TEST_F(RoutineTest, GameSecondsWaitEndsOnTheFrameThatReachesIt) {
    auto& r = scene().createObject("R").addComponent<Runner>();
    step(); // frame 1
    r.startRoutine(r.waitGame(2));
    step(119);
    EXPECT_EQ(r.frameOf("end"), -1);
    step();
    EXPECT_EQ(r.frameOf("end"), 121); // 120 frames of 1/60 s after the start in frame 1
}

TEST_F(RoutineTest, WaitShorterThanAFrameEndsNextFrame) {
    // clang-format off
    struct Case { double seconds; long framesLater; };
    const Case cases[] = {
        //  wait     frames until it ends
        {   0.0,     1 },   // zero still yields once
        {   0.001,   1 },
        {   1 / 60.0, 1 },  // exactly one frame
        {   0.02,    2 },   // a little over one frame
    };
    // clang-format on
    for (const Case& c : cases) {
        Runtime::reset();
        auto& r = scene().createObject("R").addComponent<Runner>();
        step();
        const long started = Time::frameCount();
        r.startRoutine(r.waitGame(c.seconds));
        step(3);
        EXPECT_EQ(r.frameOf("end") - started, c.framesLater) << "wait " << c.seconds;
    }
}

TEST_F(RoutineTest, AWaitStartedInsideAFrameEndsOnALaterFrame) {
    // Routines resume after update() in the same frame: one started there must not count the
    // frame it began in, nor may one that a resuming routine starts.
    struct Starter : Runner {
        double seconds = 0;
        bool fromRoutine = false;
        long startedIn = -1;
        Routine outer() {
            startRoutine(waitGame(seconds));
            co_return;
        }
        Routine afterOneFrame() {
            co_await nextFrame();
            startedIn = Time::frameCount();
            startRoutine(waitGame(seconds));
        }
        void update() override {
            if (startedIn >= 0 || fromRoutine) return;
            startedIn = Time::frameCount();
            startRoutine(outer());
        }
    };
    // clang-format off
    struct Case { double seconds; bool fromRoutine; long framesLater; };
    const Case cases[] = {
        //  wait        started from       frames until it ends
        {   0.0,        false,             1 },   // in update(): zero still waits for the next frame
        {   1 / 120.0,  false,             1 },   // half a frame
        {   1 / 60.0,   false,             1 },
        {   0.0,        true,              1 },   // by a routine as it resumes
        {   1 / 120.0,  true,              1 },
    };
    // clang-format on
    for (const Case& c : cases) {
        Runtime::reset();
        auto& r = scene().createObject("R").addComponent<Starter>();
        r.seconds = c.seconds;
        r.fromRoutine = c.fromRoutine;
        if (c.fromRoutine) r.startRoutine(r.afterOneFrame());
        step(4);
        ASSERT_GE(r.startedIn, 0);
        EXPECT_EQ(r.frameOf("end") - r.startedIn, c.framesLater)
            << "wait " << c.seconds << (c.fromRoutine ? " from a routine" : " from update()");
    }
}

TEST_F(RoutineTest, TimeScaleZeroFreezesGameWaitsButNotRealWaits) {
    auto& r = scene().createObject("R").addComponent<Runner>();
    r.startRoutine(r.waitGame(0.5));
    r.startRoutine(r.waitReal(0.5));
    Time::setTimeScale(0);
    simulate(2);
    EXPECT_EQ(r.frameOf("end"), -1);
    EXPECT_NE(r.frameOf("real"), -1);
    Time::setTimeScale(1);
    simulate(0.6);
    EXPECT_NE(r.frameOf("end"), -1);
}

TEST_F(RoutineTest, AwaitingARoutineWaitsForItsEnd) {
    auto& r = scene().createObject("R").addComponent<Runner>();
    r.startRoutine(r.parent());
    EXPECT_EQ(r.log, (std::vector<std::string>{"parent-begin", "child-begin"}));
    simulate(1);
    ASSERT_EQ(r.log.size(), 4u);
    EXPECT_EQ(r.log[2], "child-end");
    EXPECT_EQ(r.log[3], "parent-end");
    EXPECT_GE(r.frameOf("parent-end"), r.frameOf("child-end"));
}

TEST_F(RoutineTest, DeactivationEndsRoutinesAndReactivationDoesNotResumeThem) {
    auto& o = scene().createObject("R");
    auto& r = o.addComponent<Runner>();
    r.startRoutine(r.waitGame(0.1));
    o.setActive(false);
    o.setActive(true);
    simulate(1);
    EXPECT_EQ(r.frameOf("end"), -1);
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsOwnObjectEndsSafely) {
    auto& r = scene().createObject("R").addComponent<Runner>();
    r.startRoutine(r.selfDeactivate());
    step(3);
    EXPECT_EQ(r.log, (std::vector<std::string>{"before", "same-step"}));
}

TEST_F(RoutineTest, LeavingTheSceneEndsItsRoutines) {
    auto& r = scene().createObject("R").addComponent<Runner>();
    r.startRoutine(r.waitGame(0.1));
    EXPECT_EQ(RoutineScheduler::get().size(), 1u);
    EXPECT_EQ(RoutineScheduler::get().liveCount(), 1u);
    SceneManager::run(std::make_unique<Scene>("Next"));
    EXPECT_EQ(RoutineScheduler::get().liveCount(), 0u) << "ended with the scene; swept from the list later";
    step(10);
    EXPECT_EQ(RoutineScheduler::get().size(), 0u);
}

TEST_F(RoutineTest, TenThousandRoutinesResumeInOneFrame) {
    auto& r = scene().createObject("R").addComponent<Runner>();
    for (int i = 0; i < 10000; ++i) r.startRoutine(r.waitGame(0));
    step();
    EXPECT_EQ(r.log.size(), 20000u);
    EXPECT_EQ(RoutineScheduler::get().size(), 0u);
}

} // namespace
} // namespace nj

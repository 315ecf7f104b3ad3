// Changing the tree from inside callbacks: moving objects between the active and the kept scene,
// reparenting during activation and teardown, objects made while a scene is torn down, scene
// switches asked for from a routine.
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "tests/support/SceneFixture.h"

#include <functional>

namespace nj {
namespace {

/// Runs the given code from one callback.
class Hook : public Component {
public:
    // Each receives the hook itself, so a test's code can reach the object and its scene without
    // capturing them. Empty ones are skipped.
    std::function<void(Hook&)> onAwake, onUpdate, onDestroyed;
    int updates = 0;
    void awake() override {
        if (onAwake) onAwake(*this);
    }
    void update() override {
        ++updates;
        if (onUpdate) onUpdate(*this);
    }
    void onDestroy() override {
        if (onDestroyed) onDestroyed(*this);
    }
};

using TreeEdits = test::SceneFixture;

TEST_F(TreeEdits, ChildOfAKeptObjectMovedIntoTheSceneDiesWithTheScene) {
    auto& clock = scene().createObject("Clock");
    auto& hand = scene().createObject("Hand", &clock);
    Weak<Hook> hook(&hand.addComponent<Hook>());
    SceneManager::dontDestroyOnLoad(clock);
    step();
    // Board belongs to the active scene, so this takes the hand out of the kept scene along with
    // its component; the clock stays behind.
    hand.setParent(&scene().createObject("Board"));
    step();
    SceneManager::run(std::make_unique<Scene>("Next"));
    step(2); // the moved component left the kept scene's list: nothing touches it any more
    EXPECT_FALSE(hook);
}

TEST_F(TreeEdits, DestroyingAKeptObjectFromTheSceneIsFlushedByItsOwnScene) {
    auto& clock = scene().createObject("Clock");
    Weak<Hook> hook(&clock.addComponent<Hook>());
    SceneManager::dontDestroyOnLoad(clock);
    // Asked of the active scene, although the clock now lives in the kept one. The request has to
    // reach the owner, or the clock would survive.
    scene().destroy(clock);
    step(2);
    EXPECT_FALSE(hook);
}

TEST_F(TreeEdits, DestroyThenKeepInOneFrameDestroys) {
    auto& o = scene().createObject("O");
    auto& h = o.addComponent<Hook>();
    h.onUpdate = [](Hook& self) {
        self.scene()->destroy(self.object());
        // The destroy is already pending when the object changes scene. The move must not cancel
        // it or leave it behind with the old scene.
        SceneManager::dontDestroyOnLoad(self.object());
        self.onUpdate = nullptr;
    };
    Weak<Hook> hook(&h);
    step(3);
    EXPECT_FALSE(hook);
}

TEST_F(TreeEdits, ARootKeptFromItsAwakeDoesNotSkipTheNextRoot) {
    auto next = std::make_unique<Scene>("Next");
    // The scene isn't running yet, so awake has not fired and the callback can still be set after
    // the component is added.
    next->createObject("Clock").addComponent<Hook>().onAwake = [](Hook& self) {
        SceneManager::dontDestroyOnLoad(self.object());
    };
    Hook& after = next->createObject("After").addComponent<Hook>();
    SceneManager::run(std::move(next));
    step();
    // Clock leaves the list of roots while the roots are being woken. A walk by plain index would
    // then step over After, which would miss its first update.
    EXPECT_EQ(after.updates, 1);
    EXPECT_TRUE(SceneManager::persistentScene().find("Clock"));
}

TEST_F(TreeEdits, AwakeThatMovesItsObjectDoesNotSkipItsSiblings) {
    auto& parent = scene().createObject("Parent");
    // Off while the hooks are added, so that awake runs during the parent's activation below and
    // not before its callback is set.
    parent.setActive(false);
    auto& first = scene().createObject("First", &parent);
    auto& second = scene().createObject("Second", &parent);
    // Removes First from the parent's children in the middle of their activation, which moves
    // Second into its place.
    first.addComponent<Hook>().onAwake = [](Hook& self) { self.object().setParent(nullptr); };
    auto& other = second.addComponent<Hook>();
    parent.setActive(true);
    step();
    EXPECT_EQ(other.updates, 1);
}

TEST_F(TreeEdits, OnDestroyMayMoveOrMakeObjectsWhileTheSceneIsTornDown) {
    auto& a = scene().createObject("A");
    scene().createObject("B").addComponent<Hook>();
    auto& child = scene().createObject("Child", &a);
    auto& sibling = scene().createObject("Sibling", &a);
    Weak<Hook> siblingHook(&sibling.addComponent<Hook>());
    child.addComponent<Hook>().onDestroyed = [](Hook& self) {
        self.object().setParent(nullptr); // shifts A's children while they are being torn down
        self.scene()->createObject("Debris").addComponent<Hook>();
    };
    step();
    SceneManager::run(std::make_unique<Scene>("Next"));
    // No step is needed first: outside a frame, the switch tears the old scene down at once. The
    // sibling must be gone even though the child left the list during the walk.
    EXPECT_FALSE(siblingHook);
    // A frame in the next scene shows that nothing left over from the teardown, such as Debris, is
    // still being run.
    step();
}

TEST_F(TreeEdits, SceneSwitchAskedFromARoutineWaitsForTheEndOfTheFrame) {
    struct Switcher : Component {
        bool after = false;
        Routine go() {
            co_await nextFrame();
            SceneManager::run(std::make_unique<Scene>("Next"));
            after = true; // still in one piece: the old scene is torn down after the frame
        }
    };
    auto& s = scene().createObject("S").addComponent<Switcher>();
    s.startRoutine(s.go());
    // The routine already ran to its first wait when started, so this one frame resumes it, takes
    // the request and makes the switch at its end.
    step();
    EXPECT_EQ(SceneManager::activeSceneName(), "Next");
}

TEST_F(TreeEdits, RoutineStartedAfterItsObjectWasSwitchedOffNeverRuns) {
    struct Quitter : Component {
        int ticks = 0;
        Routine loop() {
            for (;;) {
                co_await nextFrame();
                ++ticks;
            }
        }
        Routine go() {
            co_await nextFrame();
            object().setActive(false);
            // The object is already off here, yet the current step carries on and starts a nested
            // routine. Were that one scheduled, it would tick in each of the four remaining
            // frames.
            co_await loop();
        }
    };
    auto& q = scene().createObject("Q").addComponent<Quitter>();
    q.startRoutine(q.go());
    step(5);
    EXPECT_EQ(q.ticks, 0);
    EXPECT_EQ(RoutineScheduler::get().size(), 0u);
}

TEST_F(TreeEdits, MovesThatCannotBeMadeAreRefused) {
    LogCapture log;
    // Built directly instead of through createObject, so no scene owns it. Being a local, it would
    // also leave a dangling child behind if the parent accepted it.
    SceneObject orphan("Orphan");
    orphan.setParent(nullptr); // in no scene: nothing to move from
    auto& a = scene().createObject("A");
    orphan.setParent(&a);
    EXPECT_EQ(orphan.parent(), nullptr);
    EXPECT_TRUE(log.contains("'Orphan' is in no scene"));
}

TEST_F(TreeEdits, ZeroScaleParentKeepsItsChildsPosition) {
    auto& parent = scene().createObject("Panel");
    auto& child = scene().createObject("Label", &parent);
    child.transform().setLocalPosition({1, 2, 0});
    parent.transform().setLocalScale({0, 0, 0}); // hidden by a tween
    // With a scale of zero no local position can give this world position, and dividing by the
    // scale would yield infinities or NaN. The call leaves the old local value in place.
    child.transform().setPosition({5, 5, 5});
    parent.transform().setLocalScale({1, 1, 1});
    EXPECT_EQ(child.transform().localPosition(), Vec3(1, 2, 0));
}

TEST(TimeScale, NonFiniteScalesPause) {
    // NaN compares false with everything, so a simple check for negative values would let it
    // through. The finite -2 must pause as well.
    for (float bad : {std::nanf(""), std::numeric_limits<float>::infinity(), -2.0f}) {
        Time::reset();
        Time::setTimeScale(bad);
        Time::beginFrame(1 / 60.0f);
        // The first frame after a reset is at time 0 whatever the scale, so only a second one can
        // show time moving.
        Time::beginFrame(1 / 60.0f);
        EXPECT_EQ(Time::time(), 0.0) << bad;
    }
    // Time is global and this test has no fixture, so the last bad scale is cleared here for the
    // tests that follow.
    Time::reset();
}

} // namespace
} // namespace nj

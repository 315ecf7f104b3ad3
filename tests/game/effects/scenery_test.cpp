// Scenery and camera helpers: waypoint wandering, the flare's drift, material swaps, texture
// scrolling, the follow camera and its sounds, and the canvas reveal.
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "game/effects/CanvasReveal.h"
#include "game/effects/MoveFlare.h"
#include "game/effects/SwapTexture.h"
#include "game/effects/TextureScroll.h"
#include "game/effects/Waypoints.h"
#include "game/play/CameraFollow.h"
#include "tests/support/SceneFixture.h"

#include <gmock/gmock.h>

namespace nj {
namespace {

class SceneryTest : public test::SceneFixture {
protected:
    // The scene owns the new object, so the address of the returned reference can be stored in a
    // component's field, as the waypoint and flare tests do.
    SceneObject& at(const char* name, Vec3 p) {
        SceneObject& o = scene().createObject(name);
        o.transform().setPosition(p);
        return o;
    }
    /// One frame of exactly `seconds` of game time.
    void frame(float seconds) { Runtime::frame(seconds); }
};

TEST_F(SceneryTest, WaypointsArriveRepickAndMoveOn) {
    SceneObject& mover = at("Bird", {0, 0, 0});
    auto& w = mover.addComponent<Waypoints>();
    w.waypoints = {&at("A", {3, 0, 0}), &at("B", {3, 0, 10})};
    w.speed = 5;
    // Lets the component go through its first frame without moving, so the two half-second frames
    // below account for the whole distance.
    Runtime::frame(0); // first frame, no time passes
    frame(0.5f);
    // 3 away, 2.5 per frame: 0.5 short.
    EXPECT_NEAR(mover.transform().position().x, 2.5f, 1e-4f);
    frame(0.5f);
    // Inside the radius before moving: picks at random, then moves 2.5 towards that one.
    const Vec3 p = mover.transform().position();
    // The pick is random, so the test reads which waypoint was chosen and checks the matching
    // distance. A is only 0.5 away and the mover stops on it instead of overshooting; B is more
    // than 10 away, so the full 2.5 is travelled.
    const bool towardsA = w.current == 0;
    EXPECT_NEAR(glm::distance(p, Vec3(2.5f, 0, 0)), towardsA ? 0.5f : 2.5f, 1e-3f);
}

TEST_F(SceneryTest, SingleWaypointIsReachedAndKept) {
    SceneObject& mover = at("Bird", {0, 0, 0});
    auto& w = mover.addComponent<Waypoints>();
    w.waypoints = {&at("A", {0, 0, 4})};
    w.speed = 5;
    // At speed 5 the 4 units take 0.8 s. For the rest of the time the only waypoint is picked
    // again and again, and the mover must stay exactly on it.
    simulate(2.0);
    EXPECT_EQ(mover.transform().position(), Vec3(0, 0, 4));
    EXPECT_EQ(w.current, 0);
    w.waypoints.clear();
    step(); // an empty list does nothing
    EXPECT_EQ(mover.transform().position(), Vec3(0, 0, 4));
}

TEST_F(SceneryTest, FlareDriftsToItsTargetAndStartsAgain) {
    SceneObject& flare = at("Flare", {0, 0, 0});
    auto& f = flare.addComponent<MoveFlare>();
    f.startPosition = &at("From", {0, 0, 0});
    f.targetPosition = &at("To", {10, 0, 0});
    simulate(5.0);
    EXPECT_NEAR(flare.transform().position().x, 5, 0.1f) << "half way after 5 s";
    // The flare jumps back after arriving, so its final position cannot show that it got there;
    // the largest x seen on the way can.
    float furthest = 0;
    // Six more seconds at 60 frames each make 11 s in all: arrival comes at about 10 s, which
    // leaves about one second of the new run and an x below 2.
    for (int i = 0; i < 6 * 60; ++i) {
        step();
        furthest = std::max(furthest, flare.transform().position().x);
    }
    EXPECT_GT(furthest, 9.8f) << "got there";
    EXPECT_LT(flare.transform().position().x, 2) << "and started again";
    EXPECT_FALSE(f.reachpos);
}

TEST_F(SceneryTest, SwapTextureAlternatesEveryOneAndAHalfSeconds) {
    SceneObject& sign = at("Sign", {0, 0, 0});
    auto& r = sign.addComponent<MeshRenderer>();
    auto& s = sign.addComponent<SwapTexture>();
    s.materials0 = {std::make_shared<Material>()};
    s.materials1 = {std::make_shared<Material>()};
    // clang-format off
    struct SwapCase { double until; bool first; };
    const SwapCase cases[] = {
        //  until (s)  showing materials0
        {   1.45,      true  },
        {   2.95,      false },
        {   4.45,      true  },
    };
    // clang-format on
    double t = 0;
    for (const SwapCase& c : cases) {
        // The check falls 0.2 s before the row's end, at about 1.25, 2.75 and 4.25 s. That keeps
        // it clear of the swaps at 1.5 and 3.0 s, so rounding in the summed frame times cannot
        // change the result.
        for (; t < c.until - 0.2; t += 1 / 60.0) step();
        EXPECT_EQ(r.sharedMaterial(), c.first ? s.materials0[0] : s.materials1[0]) << "at " << t;
        // Runs out the rest of the row, since t carries on into the next one.
        for (; t < c.until; t += 1 / 60.0) step();
    }
}

TEST_F(SceneryTest, TextureScrollsWithTheGameClock) {
    SceneObject& road = at("Road", {0, 0, 0});
    auto& r = road.addComponent<MeshRenderer>();
    r.setSharedMaterial(std::make_shared<Material>());
    road.addComponent<TextureScroll>();
    simulate(10.5);
    // At half a texture width per second this extra frame adds about 0.008, which the tolerance of
    // 0.01 below still admits.
    step();
    // 5.25 texture widths: the same picture as a quarter of one (the texture repeats).
    EXPECT_NEAR(r.material().textureOffset(Material::mainTexture).x, 0.25f, 0.01f);
    EXPECT_EQ(r.material().textureOffset(Material::mainTexture).y, 0);
}

TEST_F(SceneryTest, CameraFollowsThePlayerAndPlaysItsSounds) {
    SceneObject& cam = at("Camera", {1, 2, 3});
    // Starts tilted so that the identity rotation expected later can only come from the follow
    // step.
    cam.transform().setEulerAngles({30, 40, 0});
    auto& follow = cam.addComponent<CameraFollow>();
    step();
    EXPECT_EQ(cam.transform().position(), Vec3(1, 2, 3)) << "no player: stays";
    SceneObject& truck = at("Truck", {10, 0, 100});
    // The camera is never handed the truck; the tag is the only link between them.
    truck.setTag("Player");
    // The time scale is global, so it is put back to 1 right after the one paused frame. With the
    // truck at (10, 0, 100), the camera must end 20 above it and 70 behind it along z.
    Time::setTimeScale(0);
    step();
    Time::setTimeScale(1);
    EXPECT_EQ(cam.transform().position(), Vec3(10, 20, 30)) << "follows even while paused";
    EXPECT_EQ(cam.transform().rotation(), Quat(1, 0, 0, 0));

    auto& source = cam.addComponent<AudioSource>();
    follow.audioSource = &source;
    // clang-format off
    struct SoundCase { void (CameraFollow::*play)(); float volume; };
    const SoundCase cases[] = {
        //  action                       volume after
        {   &CameraFollow::playExplosion, 0.5f },
        {   &CameraFollow::playClapping,   0.5f },
        {   &CameraFollow::playNitro,      0.9f },
    };
    // clang-format on
    for (const SoundCase& c : cases) {
        // Reset for each row; otherwise the 0.5 left by playExplosion would let playClapping pass
        // without setting anything.
        source.setVolume(1);
        (follow.*c.play)();
        EXPECT_FLOAT_EQ(source.volume(), c.volume);
        EXPECT_EQ(source.priority(), 255);
    }
}

TEST_F(SceneryTest, CanvasRevealShowsTheCanvasAndStopsItsAnimator) {
    SceneObject& canvas = at("Canvas", {0, 0, 0});
    canvas.setActive(false);
    SceneObject& cam = at("IntroCam", {0, 0, 0});
    auto& anim = cam.addComponent<Animator>();
    auto& s = cam.addComponent<CanvasReveal>();
    // Only the canvas is wired by hand. The component has to find the Animator on its own object.
    s.canvas = &canvas;
    s.revealCanvas();
    EXPECT_TRUE(canvas.activeSelf());
    EXPECT_FALSE(anim.enabled());
}

} // namespace
} // namespace nj

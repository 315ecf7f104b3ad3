// Particles: how many are emitted and when, colour over life, and a seeded run repeats.
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTypes.h"
#include "tests/support/SceneFixture.h"

namespace nj {
namespace {

class ParticleTest : public test::SceneFixtureWith<render::registerTypes> {
protected:
    // Builds a system that does not run yet: the test sets any further fields and then activates
    // the object. A duration of 0 means that emission has no end.
    ParticleSystem& system(float rate, int burst, float lifetime, float duration = 0) {
        SceneObject& o = scene().createObject("Fx");
        // Inactive while the fields are filled in, so that the system does not start with its
        // default values.
        o.setActive(false);
        auto& p = o.addComponent<ParticleSystem>();
        p.emitRate = rate;
        p.burst = burst;
        p.lifetime = lifetime;
        // With no random spread every particle lives exactly the given time, which makes the
        // counts predictable.
        p.lifetimeRandom = 0;
        p.duration = duration;
        return p;
    }
};

// The expected count is the burst, while it lives, plus the rate times the shorter of run time,
// lifetime and duration. In the fourth case 120 frames are two seconds, but only the last half
// second survives: 60 x 0.5 = 30.
TEST_F(ParticleTest, EmissionCountsFollowRateBurstLifetimeAndDuration) {
    struct Case {
        float rate;
        int burst;
        float lifetime, duration;
        int frames;
        std::size_t alive;
    };
    // clang-format off
    const Case cases[] = {
        //  rate  burst  lifetime  duration  frames  alive
        {   60,   0,     10,       0,        60,     60},   // one a frame at 60 frames a second
        {   30,   0,     10,       0,        60,     30},   // fractions carry over between frames
        {   0,    25,    10,       0,        10,     25},   // the burst comes at once
        {   60,   10,    0.5f,     0,        120,    30},   // the burst has died; half a second of rate lives
        {   60,   0,     10,       0.5f,     120,    30},   // emission stops after the duration
        {   0,    40,    0.25f,    0,        30,     0},    // all gone after their lifetime
    };
    // clang-format on
    for (const Case& c : cases) {
        ParticleSystem& p = system(c.rate, c.burst, c.lifetime, c.duration);
        p.object().setActive(true);
        step(c.frames);
        // One particle either way is allowed, as a birth or a death may fall just on a frame
        // boundary. The counts are made double first because they are unsigned.
        EXPECT_NEAR(double(p.particleCount()), double(c.alive), 1.0) << "rate " << c.rate << " burst " << c.burst;
        // The reference p points into this object, so it is not used after this line.
        scene().destroy(p.object());
        step();
    }
}

TEST_F(ParticleTest, StopEndsEmissionAndPauseFreezesTheParticles) {
    // With a lifetime of 10 seconds nothing dies in the 70 frames of this test, so an unchanged
    // count shows that emission has ended.
    ParticleSystem& p = system(60, 0, 10);
    p.object().setActive(true);
    step(30);
    p.stop();
    const std::size_t n = p.particleCount();
    step(30);
    EXPECT_EQ(p.particleCount(), n);
    const Vec3 before = p.particles().front().position;
    // The time scale applies to the whole engine, not to this system alone, so it is set back to 1
    // at the end.
    Time::setTimeScale(0);
    step(10);
    EXPECT_EQ(p.particles().front().position, before);
    Time::setTimeScale(1);
}

TEST_F(ParticleTest, ColourRunsFromStartToEndOverLife) {
    ParticleSystem& p = system(0, 1, 2);
    p.startColor = {1, 1, 0, 1};
    p.endColor = {1, 0, 0, 0};
    // The list holds one tint, so whichever entry is picked the result is the same.
    p.colors = {{0.5f, 1, 1, 1}};
    p.gravity = 1;
    p.speed = 0;
    p.object().setActive(true);
    simulate(1.0);
    const Particle& q = p.particles().front();
    // One second is half of the two-second life: halfway from start to end is (1, 0.5, 0, 0.5),
    // and multiplied by the tint it becomes (0.5, 0.5, 0, 0.5).
    EXPECT_NEAR(glm::distance(p.colorOf(q), Vec4(0.5f, 0.5f, 0, 0.5f)), 0, 0.02f);
    // With no starting speed only gravity moves it: half of about 9.8 is a fall of 4.9 after one
    // second. The field is therefore a multiple of normal gravity; a plain acceleration of 1 would
    // give only 0.5.
    EXPECT_LT(q.position.y, -4.0f) << "falls under gravity";
}

TEST_F(ParticleTest, ASeededRunEmitsTheSameParticles) {
    std::vector<Vec3> first;
    for (int run = 0; run < 2; ++run) {
        // Seeded anew in each run and before the object is activated; otherwise the second run
        // would go on from where the first left the generator.
        Random::seed(42);
        ParticleSystem& p = system(0, 20, 5);
        p.spread = 60;
        p.object().setActive(true);
        std::vector<Vec3> v;
        for (const Particle& q : p.particles()) v.push_back(q.velocity);
        if (run == 0)
            first = v;
        else
            EXPECT_EQ(v, first);
        scene().destroy(p.object());
        step();
    }
}

TEST_F(ParticleTest, ADoneSystemCanRemoveItsObject) {
    ParticleSystem& p = system(0, 30, 0.5f, 0.1f);
    p.destroyWhenDone = true;
    p.object().setActive(true);
    // The handle is taken while the object lives and turns empty when it is destroyed. The last
    // particle is due to die at about 0.1 + 0.5 = 0.6 seconds, well within the second simulated.
    Weak<SceneObject> handle = &p.object();
    simulate(1.0);
    EXPECT_FALSE(handle) << "confetti cleans up after itself";
}

TEST_F(ParticleTest, TheEffectTemplatesPlayAsTheGameUsesThem) {
    SceneObject* confetti = scene().instantiate("Effects/Confetti");
    SceneObject* fire = scene().instantiate("Effects/FinishFire");
    SceneObject* boost = scene().instantiate("Effects/BoostFlame");
    ASSERT_TRUE(confetti && fire && boost);
    // The confetti is destroyed during this test, so its plain pointer is not used after the long
    // run and this handle is asked instead.
    Weak<SceneObject> confettiHandle = confetti;
    step();
    EXPECT_EQ(confetti->getComponent<ParticleSystem>()->particleCount(), 160u) << "one burst per unlock";
    simulate(6.0);
    EXPECT_FALSE(confettiHandle) << "gone once every piece has landed";
    // These two effects do not end by themselves, so their plain pointers are still good after
    // more than six seconds.
    EXPECT_GT(fire->getComponent<ParticleSystem>()->particleCount(), 30u) << "the finish fire burns on";
    EXPECT_GT(boost->getComponent<ParticleSystem>()->particleCount(), 10u);
}

} // namespace
} // namespace nj

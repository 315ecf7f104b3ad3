// The "auto" quality: the 3D scale follows the frame time on its ladder, quickly down (straight
// to the rung expected to fit, after half a window of frames that miss the cap), slowly up (one
// rung after a calm spell, under a lower mark), the clouds dropped only at the floor after a long
// spell over the mark (never the shadows) and brought back first after a longer calm; one slow frame moves nothing,
// and a rise that does not hold makes the next one wait twice as long.
#include "engine/render/ResolutionScaler.h"

#include <gtest/gtest.h>

#include <vector>

namespace nj {
namespace {

constexpr double budget = 1.0 / 60;

/// `frames` frames in a row, each taking `load` of the frame budget.
struct Spell {
    double load;
    int frames;
};

RenderQuality after(const std::vector<Spell>& spells) {
    ResolutionScaler scaler;
    for (const Spell& s : spells)
        for (int i = 0; i < s.frames; ++i) scaler.frameTook(s.load * budget, budget);
    return scaler.quality();
}

TEST(ResolutionScalerTest, FollowsTheFrameTimeOnItsLadder) {
    using E = Effects;
    // clang-format off
    struct Case { std::vector<Spell> spells; float scale; Effects effects; };
    const Case cases[] = {
        // spells (load, frames)                      scale    effects
        { {},                                         1.0f,    E::Full },     // starts with the full look
        { {{0.5, 600}},                               1.0f,    E::Full },     // fits: nothing to do
        { {{0.8, 11}},                                1.0f,    E::Full },     // no decision before a window of frames
        { {{0.75, 12}},                               0.5f,    E::Full },     // over: half the cost stays, so only the floor has room
        { {{2.0, 5}},                                 1.0f,    E::Full },
        { {{2.0, 6}},                                 0.375f,  E::Full },     // far over, half too: straight to the floor, after half a window
        { {{1.0, 6}},                                 1.0f,    E::Full },     // on the budget: the whole window is waited for
        { {{1.0, 12}},                                0.5f,    E::Full },     // a whole window over: the same, in one step
        { {{1.0, 12}, {1.0, 12}},                     0.375f,  E::Full },     // still over at half: on down the rungs under it
        { {{2.0, 474}},                               0.375f,  E::Full },     // at the floor, effects wait for a long spell over
        { {{2.0, 486}},                               0.375f,  E::Reduced },  // eight seconds of it: the clouds go
        { {{2.0, 1200}},                              0.375f,  E::Reduced },  // and nothing more: the shadows stay
        { {{2.0, 6}, {0.9, 1200}},                    0.375f,  E::Full },     // at the floor under the cap, though over the mark: the clouds stay
        { {{0.5, 6}, {5.0, 1}, {0.5, 5}},             1.0f,    E::Full },     // one slow frame in a window: the median holds
        { {{1.0, 12}, {0.3, 228}},                    0.5f,    E::Full },     // calm, but not yet long enough to rise
        { {{1.0, 12}, {0.3, 240}},                    0.625f,  E::Full },     // a rise, one rung
        { {{1.0, 12}, {0.5, 600}},                    0.5f,    E::Full },     // 0.625 expected at 0.56: between the marks, stays
        { {{2.0, 486}, {0.3, 588}},                   0.375f,  E::Reduced },  // effects come back only after a long calm
        { {{2.0, 486}, {0.3, 600}},                   0.375f,  E::Full },     // before the scale rises
        { {{2.0, 486}, {0.3, 840}},                   0.4375f, E::Full },
        { {{0.8, 12}, {0.3, 960}},                    1.0f,    E::Full },     // back to the full look, and no higher
    };
    // clang-format on
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const RenderQuality q = after(cases[i].spells);
        EXPECT_EQ(q.scale, cases[i].scale) << "case " << i;
        EXPECT_EQ(q.effects, cases[i].effects) << "case " << i;
    }
}

TEST(ResolutionScalerTest, ARiseThatDoesNotHoldMakesTheNextWaitTwiceAsLong) {
    ResolutionScaler scaler;
    const auto spell = [&](double load, int frames) {
        for (int i = 0; i < frames; ++i) scaler.frameTook(load * budget, budget);
        return scaler.quality().scale;
    };
    ASSERT_EQ(spell(1.0, 12), 0.5f);
    ASSERT_EQ(spell(0.3, 240), 0.625f); // rises
    ASSERT_EQ(spell(0.75, 12), 0.5f);   // and falls back at once: the rise did not hold
    EXPECT_EQ(spell(0.3, 240), 0.5f);   // the next rise waits longer than the first did
    EXPECT_EQ(spell(0.3, 240), 0.625f); // twice as long
}

TEST(ResolutionScalerTest, FrameTimesThatAreNoTimesAreIgnored) {
    ResolutionScaler scaler;
    for (int i = 0; i < 48; ++i) {
        scaler.frameTook(0.05, 0);    // no budget
        scaler.frameTook(-1, budget); // a clock that went back
        scaler.frameTook(0.05, -budget);
    }
    EXPECT_EQ(scaler.quality(), RenderQuality{});
}

TEST(ResolutionScalerTest, FixedLevelsLeaveOutMoreTheLowerTheyAre) {
    using Q = GraphicsQuality;
    // clang-format off
    struct Case { Q level; float scale; bool shadows, clouds, plainLight; };
    const Case cases[] = {
        // level       scale   shadows  clouds  plain light
        { Q::High,     1.0f,   true,    true,   false },  // the full look
        { Q::Auto,     1.0f,   true,    true,   false },  // starts from it
        { Q::Medium,   0.75f,  true,    true,   false },  // at three quarters of the resolution
        { Q::Low,      0.5f,   false,   false,  true  },
    };
    // clang-format on
    for (const Case& c : cases) {
        const RenderQuality q = fixedQuality(c.level);
        EXPECT_EQ(q.scale, c.scale) << graphicsQualityName(c.level);
        EXPECT_EQ(q.shadows(), c.shadows) << graphicsQualityName(c.level);
        EXPECT_EQ(q.clouds(), c.clouds) << graphicsQualityName(c.level);
        EXPECT_EQ(q.plainLight(), c.plainLight) << graphicsQualityName(c.level);
    }
}

} // namespace
} // namespace nj

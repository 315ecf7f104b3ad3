// ResolutionScaler: the "auto" quality level. It follows the measured frame time (the frame's
// work, without the frame cap's wait) and picks the 3D resolution that holds the frame cap with
// room to spare: lower when frames run long, higher again once they have run short for a while.
// It spends resolution before effects and keeps the shadows and the full light always: only at
// the lowest scale, after a long spell over the mark, does it leave the sky's clouds out, and it
// brings them back (after a longer calm) before it raises the scale again. A machine that cannot
// hold that look has "low", which a player picks.
//
// Design note: the scale moves on a ladder of seven steps, 1 to 0.5 by eighths and on to 0.375
// by sixteenths (a wide phone window under a software rasteriser needs them); a scale that
// changed every frame would make every edge and texture crawl, and each change of the look is
// seen. A decision is taken on the median of the last `window` frames, so one slow frame (a
// scene switch, a swap that waited) moves nothing; when the first half of a window already
// misses the frame cap (its median over the budget), the decision is taken then. Stepping down
// is quick and may skip rungs: the cost is taken to follow the pixels shaded but for a fixed
// share, and the scale goes straight to the one expected to fit under a mark lower still, so
// that one step is usually all. From above half the resolution it stops at half unless half is
// expected to run over too.
// Stepping up is slow and one rung at a time, only when the rung above is expected to fit under
// that lower mark (hysteresis); and each time a rise is undone shortly after, the next rise waits
// twice as long, so a machine at the edge of a rung settles on the lower one instead of
// flickering between the two. The effects rung has hysteresis of its own: eight seconds over the
// mark before the clouds go, ten calm ones before they come back.
#pragma once

#include "engine/render/RenderQuality.h"

#include <array>

namespace nj {

class ResolutionScaler {
public:
    static constexpr std::array<float, 7> scales = {1.0f, 0.875f, 0.75f, 0.625f, 0.5f, 0.4375f, 0.375f};
    static constexpr int window = 12;               ///< frames a decision looks at
    static constexpr double stepDownAbove = 0.7;    ///< share of the frame budget whose median steps down
    static constexpr double stepUpBelow = 0.55;     ///< share the rung above must be expected to stay under
    static constexpr double stepDownTo = 0.45;      ///< share a step down aims under: one step, not two
    static constexpr double fixedShare = 0.5;       ///< of a full-scale frame's cost, what no scale changes
    static constexpr int riseWait = 240;            ///< frames under the mark before a rise, at first (4 s)
    static constexpr int longestRiseWait = 1440;    ///< the most a rise ever waits (24 s at 60 fps)
    static constexpr double effectsDropAbove = 1.0; ///< share at the floor whose spell takes the clouds out
    static constexpr int effectsPatience = 480;     ///< frames over the mark at the floor before effects go (8 s)
    static constexpr int effectsRiseWait = 600;     ///< frames of calm before effects come back, at least (10 s)

    /// One frame's work took `busy` seconds where the frame cap allows `budget`.
    void frameTook(double busy, double budget);
    /// What the next frame is drawn with.
    RenderQuality quality() const;
    /// Back to the full look (a new run of "auto").
    void reset() { *this = ResolutionScaler(); }

private:
    static constexpr int rungs = int(scales.size()) + 1; ///< the scales, then the floor without clouds
    static constexpr float halfScale = 0.5f;
    static constexpr int halfRung = 4; ///< where halfScale is on the ladder
    static_assert(scales[halfRung] == halfScale);
    static float scaleOf(int rung);
    void moveTo(int rung);

    int rung_ = 0;
    std::array<double, window> loads_{}; ///< busy / budget of the frames since the last decision
    int frames_ = 0;
    int calmFrames_ = 0;      ///< frames in a row whose window said the rung above would fit
    int overFrames_ = 0;      ///< frames in a row over the mark at the floor
    int riseWait_ = riseWait; ///< frames of calm the next rise waits for
    int sinceRise_ = -1;      ///< frames since the last rise, -1 before the first
};

} // namespace nj

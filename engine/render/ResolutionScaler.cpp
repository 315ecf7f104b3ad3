#include "engine/render/ResolutionScaler.h"

#include <algorithm>

namespace nj {

float ResolutionScaler::scaleOf(int rung) { return scales[std::size_t(std::min(rung, int(scales.size()) - 1))]; }

RenderQuality ResolutionScaler::quality() const {
    return {scaleOf(rung_), rung_ < int(scales.size()) ? Effects::Full : Effects::Reduced};
}

void ResolutionScaler::moveTo(int rung) {
    rung = std::clamp(rung, 0, rungs - 1);
    if (rung < rung_) {
        sinceRise_ = 0;
    } else if (rung > rung_ && sinceRise_ >= 0 && sinceRise_ < riseWait_) {
        // The last rise did not hold: wait longer before the next.
        riseWait_ = std::min(riseWait_ * 2, longestRiseWait);
        sinceRise_ = -1;
    }
    rung_ = rung;
    frames_ = 0;
    calmFrames_ = 0;
    overFrames_ = 0;
}

void ResolutionScaler::frameTook(double busy, double budget) {
    if (!(budget > 0) || !(busy >= 0)) return;
    if (sinceRise_ >= 0) ++sinceRise_;
    loads_[std::size_t(frames_++)] = busy / budget;
    // Frames that miss the cap outright are not waited on for a whole window: half says enough.
    const bool early = frames_ == window / 2;
    if (frames_ < window && !early) return;
    std::array<double, window> sorted = loads_;
    const auto middle = sorted.begin() + frames_ / 2;
    std::nth_element(sorted.begin(), middle, sorted.begin() + frames_);
    const double load = *middle;
    if (early && (load <= 1 || rung_ >= int(scales.size()) - 1)) return;
    frames_ = 0;
    const float scale = scaleOf(rung_);
    // Part of a frame's cost does not follow the 3D's pixels (the interface, the shadow map, the
    // vertices, the game): a cost of fixed + variable x scale^2, the fixed part fixedShare of it at
    // the full scale.
    constexpr double r = fixedShare / (1 - fixedShare);
    const auto expectedAt = [&](float s) { return load * (r + double(s * s)) / (r + double(scale * scale)); };
    const int floorRung = int(scales.size()) - 1;
    if (rung_ >= floorRung) {
        // Effects go only after a long spell of frames missing the cap itself: a look with fewer
        // of them shows, and at the floor a frame under the cap but over the mark costs nothing.
        if (load <= effectsDropAbove) {
            overFrames_ = 0;
            if (load > stepDownAbove) {
                calmFrames_ = 0;
                return;
            }
        } else {
            calmFrames_ = 0;
            overFrames_ += window;
            if (overFrames_ >= effectsPatience) moveTo(rung_ + 1);
            return;
        }
    }
    overFrames_ = 0;
    if (load > stepDownAbove) {
        // Straight to the highest rung expected to fit with room, so that one step down is
        // usually the only one, and the rung above it does not look like it fits.
        // From above half the resolution, a step stops at half unless half is expected to run
        // over too: the rungs under it are for a window whose half cannot hold the frame rate.
        const bool pastHalf = scale <= halfScale || expectedAt(halfScale) > stepDownAbove;
        const int stop = pastHalf ? floorRung : halfRung;
        int rung = rung_ + 1;
        while (rung < stop && expectedAt(scaleOf(rung)) > stepDownTo) ++rung;
        moveTo(rung);
        return;
    }
    // A rise from the floor's effects cannot be foreseen from the pixels: it takes the lower mark.
    const bool effectsRise = rung_ >= int(scales.size());
    const double expected = effectsRise ? load : rung_ > 0 ? expectedAt(scaleOf(rung_ - 1)) : 1e9;
    calmFrames_ = expected < stepUpBelow ? calmFrames_ + window : 0;
    if (calmFrames_ >= (effectsRise ? std::max(riseWait_, effectsRiseWait) : riseWait_)) moveTo(rung_ - 1);
}

} // namespace nj

// NeedleHistory: where the speed-meter needle pointed over the last half second of game time.
// A phone shows a frame late and reads a touch late, so the player's eye runs some tens of
// milliseconds behind the press; level play judges a press against the needle as it stood the
// player's stored input offset earlier, looked up here.
//
// Samples go in in time order, one a frame; a sample at the time of the last replaces it (a
// paused frame, or the press's own reading before the frame's update). Between samples the
// angle is linear, as the swing's clip is; before the first it is the first (the needle was at
// rest, or the swing began there after a resume), past the last the last.
#pragma once

#include <deque>

namespace nj {

class NeedleHistory {
public:
    static constexpr double keptSeconds = 0.5; ///< history kept behind the newest sample, s

    void clear() { samples_.clear(); }
    bool empty() const { return samples_.empty(); }
    /// Adds the needle's angle (degrees) at game time `time` (s), not before the last sample's.
    void record(double time, float angleDegrees);
    /// The angle at `time` (degrees); NaN when nothing was recorded.
    float angleAt(double time) const;
    /// How fast the needle turned at `time`, degrees a second (signed; 0 where it stood still or
    /// with fewer than two samples).
    float turnRateAt(double time) const;

private:
    struct Sample {
        double time;
        float angle;
    };
    /// The index of the last sample at or before `time`, clamped to the first.
    std::size_t segmentStart(double time) const;

    std::deque<Sample> samples_;
};

} // namespace nj

// NeedleSweep: the press moments of the level checker, chosen from the needle's swing as one
// run without a press recorded it (its z as posed for the end of every frame from the tap on).
// Between two poses the needle turns at an even pace, as the swing's clip does and as the game
// reads it back for a press between frames, so the moment it crosses a zone's limit is found to
// well under a millisecond. The swing falls into stretches of one zone; the checker presses in
// every centre and off-centre stretch, a millisecond inside both edges and in the middle (only
// the edges in a coarse sweep), so the centre is proven to win from its first millisecond to its
// last and the off-centre to lose.
#pragma once

#include "tools/levels/NeedleZone.h"

#include <optional>
#include <vector>

namespace nj {

struct NeedleSample {
    double time = 0; ///< s after the tap
    float z = 0;     ///< the needle's z then; not a number: no needle (taken as the outer zone)
};

struct NeedleStretch {
    NeedleZone zone = NeedleZone::Centre;
    double start = 0; ///< s after the tap: where the needle came into the zone
    double end = 0;   ///< s after the tap: where it left (or the recording ended)
    double seconds() const { return end - start; }
};

struct PlannedPress {
    NeedleZone zone = NeedleZone::Centre;
    double time = 0; ///< s after the tap
    /// The last press of an off-centre stretch: its weak launch plays on to where the truck
    /// ended. The truck only gathers speed and ground as the countdown runs, so that press
    /// carries it furthest of its stretch.
    bool playOut = false;
};

inline constexpr double pressInsideEdge = 0.001; ///< s inside a stretch's edge that its edge presses fall

/// The stretches of a recording (samples in time order), in order.
std::vector<NeedleStretch> needleStretches(const std::vector<NeedleSample>& needle);

/// The presses for every centre and off-centre stretch, in recording order.
std::vector<PlannedPress> planPresses(const std::vector<NeedleStretch>& stretches, bool coarse);

/// The shortest full pass of the centre in milliseconds: the window a player meets on the
/// needle's fastest crossing. A full pass has other zones on both sides; the stretch the
/// recording starts or ends in may be cut short and does not count. 0 when there is no full pass.
double narrowestCentreMs(const std::vector<NeedleStretch>& stretches);

/// When the first full centre pass begins, s after the tap; none without one.
std::optional<double> firstCentre(const std::vector<NeedleStretch>& stretches);

} // namespace nj

// NeedleSweep: the press moments of the level checker, chosen from the needle's swing as one
// run without a press recorded it (its z after every frame from the tap on). The swing falls
// into stretches of consecutive frames in one zone; the checker presses in every centre and
// off-centre stretch, at both edges and in the middle (only the edges in a coarse sweep), so
// the centre is proven to win from its first frame to its last and the off-centre to lose.
#pragma once

#include "tools/levels/NeedleZone.h"

#include <vector>

namespace nj {

struct NeedleStretch {
    NeedleZone zone = NeedleZone::Centre;
    int first = 0; ///< index into the recording
    int last = 0;  ///< inclusive
    int frames() const { return last - first + 1; }
};

struct PlannedPress {
    NeedleZone zone = NeedleZone::Centre;
    int index = 0; ///< the recorded frame whose needle the press meets
    /// The last press of an off-centre stretch: its weak launch plays on to where the truck
    /// ended. The truck only gathers speed and ground as the countdown runs, so that press
    /// carries it furthest of its stretch.
    bool playOut = false;
};

/// The stretches of a recording, in order; a frame without a needle (not a number) counts as
/// the outer zone, where a press is not a launch.
std::vector<NeedleStretch> needleStretches(const std::vector<float>& needle);

/// The presses for every centre and off-centre stretch, in recording order.
std::vector<PlannedPress> planPresses(const std::vector<NeedleStretch>& stretches, bool coarse);

/// The shortest full pass of the centre in milliseconds at `fps` frames a second: the window a
/// player meets on the needle's fastest crossing. A full pass has other zones on both sides;
/// the stretch the recording starts or ends in may be cut short and does not count. 0 when
/// there is no full pass.
double narrowestCentreMs(const std::vector<NeedleStretch>& stretches, int fps);

} // namespace nj

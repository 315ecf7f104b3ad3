// Measuring and setting the level of a clip, so that every clip peaks below -1 dBFS and the
// clips sound about equally loud next to each other.
//
// Loudness is a gated RMS: the clip is cut into 50 ms blocks and only blocks within 15 dB of
// the loudest count, so a short effect's silence or ring-out does not make it read quieter than
// it sounds (the same idea as the relative gate of broadcast loudness meters).
#pragma once

#include "tools/synth/Clip.h"

namespace nj::synth {

struct Level {
    double peakDb = -120;     ///< dBFS of the largest sample of any channel
    double rmsDb = -120;      ///< dBFS RMS over the whole clip
    double loudnessDb = -120; ///< dBFS gated RMS, see above
};

Level measure(const Clip& clip);

/// Scales the clip so its loudness reaches `targetDb`, but never so far that its peak passes
/// `peakCeilingDb`. Returns the gain applied, in dB.
double normalise(Clip& clip, double targetDb, double peakCeilingDb);

double toDb(double amplitude);

} // namespace nj::synth

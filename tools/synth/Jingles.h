// The short musical cues: win, fail and a truck unlocked. Each is a one-shot that starts and
// ends at silence.
#pragma once

#include "tools/synth/Clip.h"
#include "tools/synth/Random.h"

namespace nj::synth {

/// Level won: a rising brass fanfare that lands on a big C major chord with a cymbal. ~2.6 s.
Clip levelComplete(Random& random);
/// Level failed: the sad trombone, four falling notes, the last one wobbling away. ~2.8 s.
Clip levelFail(Random& random);
/// Truck unlocked: a sparkling bell arpeggio over a soft chord. ~1.6 s.
Clip playerUnlock(Random& random);

} // namespace nj::synth

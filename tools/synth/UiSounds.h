// Interface and feedback sounds: short mono one-shots that start and end at silence.
#pragma once

#include "tools/synth/Clip.h"
#include "tools/synth/Random.h"

namespace nj::synth {

/// Button press: a crisp tick with a little body, 40 ms.
Clip buttonClick(Random& random);
/// Coins gained: the two-note "cha-ching" ding, bright square plus bell shimmer. ~0.5 s.
Clip coinGain(Random& random);
/// Count-down warning: one clean 880 Hz beep, 0.22 s, played once per second.
Clip danger(Random& random);
/// Not enough coins: a low thud followed by a double buzz. ~0.45 s.
Clip emptySound(Random& random);

} // namespace nj::synth

// Crowd reactions built from many small voices: each a buzzing vocal source through three
// vowel formants with its own pitch glide and timing, over a bed of breathy noise.
#pragma once

#include "tools/synth/Clip.h"
#include "tools/synth/Random.h"

namespace nj::synth {

/// The crowd cheers: rising "yeah!"s, whistles and clapping, swelling in and fading. ~3 s.
Clip crowdCheer(Random& random);
/// The crowd groans: a falling "ohhh" from many throats. ~2.2 s.
Clip crowdGroan(Random& random);

} // namespace nj::synth

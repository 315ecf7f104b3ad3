// The instrument voices of the music and the jingles. Each renders one note, dry and mono,
// from note-on until it has died away; the sequencer places and pans it.
#pragma once

#include "tools/synth/Clip.h"
#include "tools/synth/Random.h"

namespace nj::synth {

/// Renders a note of `frequency` Hz held for `held` seconds at `velocity` (0..1).
using Voice = Signal (*)(double frequency, double held, float velocity, Random& random);

// Pitched voices.
Signal leadVoice(double frequency, double held, float velocity,
                 Random& random); ///< bright pulse lead with delayed vibrato
Signal pluckVoice(double frequency, double held, float velocity, Random& random); ///< detuned saw pluck for chord stabs
Signal bassVoice(double frequency, double held, float velocity, Random& random);  ///< saw bass with a sine sub
Signal brassVoice(double frequency, double held, float velocity, Random& random); ///< swelling saw stack for fanfares
Signal tromboneVoice(double frequency, double held, float velocity,
                     Random& random); ///< muted "wah" trombone; long notes wobble
Signal bellVoice(double frequency, double held, float velocity, Random& random); ///< two-operator FM bell

// Drums: the frequency is ignored.
Signal kickDrum(double frequency, double held, float velocity, Random& random);
Signal snareDrum(double frequency, double held, float velocity, Random& random);
Signal closedHat(double frequency, double held, float velocity, Random& random);
Signal openHat(double frequency, double held, float velocity, Random& random);
Signal crashCymbal(double frequency, double held, float velocity, Random& random);
Signal handClap(double frequency, double held, float velocity, Random& random);

} // namespace nj::synth

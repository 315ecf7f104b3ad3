// The two music loops, each eight bars that join end to start without a seam.
#pragma once

#include "tools/synth/Clip.h"
#include "tools/synth/Random.h"

namespace nj::synth {

/// Garage and menus: a bright, bouncy C major tune, 120 bpm, 16 s.
Clip menuMusic(Random& random);
/// Level play: a driving A minor riff over sixteenth-note bass, 128 bpm, 15 s.
Clip playMusic(Random& random);

} // namespace nj::synth

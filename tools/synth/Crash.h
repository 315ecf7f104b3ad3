// A truck hitting metal: the thump of the mass, the ring of struck panels and the rattle of
// bits falling after.
#pragma once

#include "tools/synth/Clip.h"
#include "tools/synth/Random.h"

namespace nj::synth {

/// Hard impact, a smaller bounce a quarter second later, then debris. ~1.8 s.
Clip carCrash(Random& random);

} // namespace nj::synth

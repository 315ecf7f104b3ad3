// Truck engine loops: a V8's firing pulses through an exhaust, a little mechanical noise and
// some saturation when it works hard.
//
// Design note: the revs follow a curve that repeats over the loop, and the firing rate is
// rescaled so the loop holds a whole number of engine cycles (a multiple of the cylinder
// count). The firing phase, each cylinder's slightly different strength and every filter then
// (and the per-firing table) line up at the seam, so the clip loops without a click or a stumble.
#pragma once

#include "tools/synth/Clip.h"
#include "tools/synth/Random.h"

namespace nj::synth {

struct EngineSettings {
    double seconds = 4.0;            ///< loop length, s, > 0
    double (*rpm)(double) = nullptr; ///< revs per minute at loop position 0..1; rpm(0) == rpm(1)
    double exhaustHz = 600.0;        ///< exhaust low-pass corner, Hz
    double roughness = 0.25;         ///< spread of the per-cylinder pulse strength, 0..1
    double jitter = 0.1;             ///< spread of the strength from one firing to the next, 0..1
    double rasp = 0.5;               ///< level of the combustion noise riding on each pulse, 0..1
    double raspHz = 1500.0;          ///< centre of that noise, Hz
    double mechanical = 0.1;         ///< valve clatter level, 0..1
    double drive = 1.0;              ///< saturation, >= 1 (1 = clean)
};

Signal renderEngine(const EngineSettings& settings, Random& random);

/// Idling truck, lumpy and loopable. 4 s.
Clip engineIdle(Random& random);
/// Revving hard through two pulls to the limiter, loopable. 4 s.
Clip engineRace(Random& random);

} // namespace nj::synth

// Laying sounds into a longer buffer. A looping clip is treated as a ring: whatever sounds past
// its end (a note's release, an echo) continues at its start, so the seam is as smooth as any
// other point of the loop.
#pragma once

#include "tools/synth/Clip.h"

#include <cstddef>

namespace nj::synth {

/// Adds `sound * gain` into `into` from frame `at`; the part past the end is cut (or, when
/// `wrap`, continues at frame 0).
void mixInto(Signal& into, const Signal& sound, std::size_t at, float gain, bool wrap);

/// Runs a stateful per-sample processor (anything with `float process(float)`) over `s`. On a
/// loop it first runs a whole lap to settle the processor's state on the loop's own tail, so
/// the second lap, which is kept, joins its end to its start without a step.
template <typename Processor> void processInPlace(Signal& s, Processor& p, bool loops) {
    if (loops) {
        for (float x : s) p.process(x);
    }
    for (float& x : s) x = p.process(x);
}

/// Multiplies in a fade from 0 over the first and to 0 over the last `fadeSeconds`, so a
/// one-shot starts and stops at silence whatever its generator left there.
void fadeEdges(Signal& s, double fadeInSeconds, double fadeOutSeconds);

/// Equal-power pan: -1 left, 0 centre, +1 right.
struct PanGains {
    float left, right;
};
PanGains panGains(float pan);

} // namespace nj::synth

/*
 * Computes envelope levels purely from the time passed in, keeping no state between calls, so
 * samples can be evaluated in any order.
 */
#include "tools/synth/Envelope.h"

#include <algorithm>
#include <cmath>

namespace nj::synth {

namespace {

double levelWhileHeld(const Adsr& e, double t) {
    if (t < e.attack) return t / e.attack;
    t -= e.attack;
    if (t < e.decay) return 1.0 - (1.0 - e.sustain) * (t / e.decay);
    return e.sustain;
}

} // namespace

double Adsr::at(double t, double held) const {
    if (t < 0.0) return 0.0;
    if (t < held) return levelWhileHeld(*this, t);
    const double sinceRelease = t - held;
    if (sinceRelease >= release) return 0.0;
    // Release starts from the level reached at `held`, not from sustain: a note let go halfway
    // through its attack fades from 0.5 without a jump.
    return levelWhileHeld(*this, held) * (1.0 - sinceRelease / release);
}

double expDecay(double t, double tau) { return t < 0.0 ? 0.0 : std::exp(-t / tau); }

double smoothStep(double t, double seconds) {
    if (seconds <= 0.0) return 1.0;
    const double x = std::clamp(t / seconds, 0.0, 1.0);
    return 0.5 - 0.5 * std::cos(3.141592653589793 * x);
}

} // namespace nj::synth

/*
 * Generates one sample per call from a running phase, then advances the phase, so the first sample
 * uses the phase given to the constructor.
 */
#include "tools/synth/Oscillator.h"

#include "tools/synth/Clip.h"

#include <cmath>

namespace nj::synth {

namespace {

// Residual that turns a naive step at phase 0 into a band-limited one (t, dt in cycles).
double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

} // namespace

float Oscillator::next(double frequency) {
    const double dt = frequency / kSampleRate;
    const double t = phase_;
    double out = 0.0;
    switch (wave_) {
    case Wave::Sine: out = std::sin(kTau * t); break;
    case Wave::Triangle: out = 1.0 - 4.0 * std::fabs(t - 0.5); break;
    case Wave::Saw: out = 2.0 * t - 1.0 - polyBlep(t, dt); break;
    case Wave::Square: {
        out = t < width_ ? 1.0 : -1.0;
        out += polyBlep(t, dt);
        // Distance past the falling edge, wrapped into the cycle: with width 0.5, t = 0.49 gives
        // 0.99, just before that edge.
        double falling = t - width_;
        if (falling < 0.0) falling += 1.0;
        out -= polyBlep(falling, dt);
        break;
    }
    }
    phase_ += dt;
    phase_ -= std::floor(phase_);
    return float(out);
}

double midiToHz(double note) { return 440.0 * std::exp2((note - 69.0) / 12.0); }

} // namespace nj::synth

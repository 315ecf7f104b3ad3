/*
 * Turns a corner frequency and Q into coefficients, then filters one sample per process() call.
 * Until a setter has run, both classes pass their input through unchanged: Biquad starts with b0_
 * = 1 and its other coefficients 0, OnePole with a_ = 1.
 */
#include "tools/synth/Filter.h"

#include "tools/synth/Clip.h"
#include "tools/synth/Oscillator.h"

#include <algorithm>
#include <cmath>

namespace nj::synth {

namespace {

// Keep every corner safely below Nyquist; sweeps are allowed to overshoot.
double omega(double hz) { return kTau * std::clamp(hz, 10.0, 0.45 * kSampleRate) / kSampleRate; }

} // namespace

void Biquad::lowPass(double cutoffHz, double q) {
    const double w = omega(cutoffHz), c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
    set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::highPass(double cutoffHz, double q) {
    const double w = omega(cutoffHz), c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
    set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::bandPass(double centreHz, double q) {
    const double w = omega(centreHz), c = std::cos(w), alpha = std::sin(w) / (2.0 * q);
    set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

// Dividing by a0 here lets process() leave that term out.
void Biquad::set(double b0, double b1, double b2, double a0, double a1, double a2) {
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
}

float Biquad::process(float x) {
    const double y = b0_ * x + z1_;
    // z1_ has to be updated before z2_, because it needs the z2_ left by the previous sample.
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return float(y);
}

void OnePole::lowPass(double cutoffHz) { a_ = 1.0 - std::exp(-omega(cutoffHz)); }

float OnePole::process(float x) {
    y_ += a_ * (x - y_);
    return float(y_);
}

} // namespace nj::synth

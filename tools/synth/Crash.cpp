#include "tools/synth/Crash.h"

#include "tools/synth/Envelope.h"
#include "tools/synth/Filter.h"
#include "tools/synth/Mixing.h"
#include "tools/synth/Oscillator.h"

#include <cmath>

namespace nj::synth {

namespace {

// One impact: low thump, a burst of broadband crunch and a set of inharmonic panel modes.
Signal impact(double seconds, double baseHz, Random& random) {
    Signal s(framesFor(seconds));
    // Ratios of a free plate's modes: no common fundamental, so it reads as metal, not a note.
    static constexpr double ratios[] = {1.0, 1.59, 2.14, 2.83, 3.65, 4.7, 5.9, 7.3};
    double freq[8], tau[8], amp[8], phase[8];
    for (int m = 0; m < 8; ++m) {
        freq[m] = baseHz * ratios[m] * random.range(0.97, 1.03);
        tau[m] = random.range(0.12, 0.5) / (1.0 + 0.25 * m);
        amp[m] = random.range(0.4, 1.0) / (1.0 + 0.3 * m);
        phase[m] = random.uniform();
    }
    Biquad crunchFilter;
    crunchFilter.highPass(700.0, 0.7);
    OnePole crunchBody;
    crunchBody.lowPass(5000.0);
    double thumpPhase = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kSampleRate;
        thumpPhase += (42.0 + 90.0 * expDecay(t, 0.025)) / kSampleRate;
        const double thump = std::sin(kTau * thumpPhase) * expDecay(t, 0.12);
        const double crunch = crunchBody.process(crunchFilter.process(random.noise())) * expDecay(t, 0.05);
        double ring = 0.0;
        for (int m = 0; m < 8; ++m) ring += amp[m] * expDecay(t, tau[m]) * std::sin(kTau * (freq[m] * t + phase[m]));
        s[i] = float(1.1 * thump + 1.4 * crunch + 0.22 * ring);
    }
    fadeEdges(s, 0.0005, 0.05);
    return s;
}

Signal debrisTick(Random& random) {
    const double seconds = random.range(0.006, 0.02);
    Signal s(framesFor(seconds));
    Biquad bp;
    bp.bandPass(random.range(2500.0, 6000.0), 4.0);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kSampleRate;
        s[i] = bp.process(random.noise()) * float(expDecay(t, seconds / 3.0));
    }
    return s;
}

} // namespace

Clip carCrash(Random& random) {
    const double seconds = 1.8;
    Signal s(framesFor(seconds));
    mixInto(s, impact(1.4, 310.0, random), 0, 1.0f, false);
    mixInto(s, impact(0.9, 420.0, random), framesFor(0.24), 0.45f, false);
    // Debris comes thick at first, then only now and then.
    for (int i = 0; i < 40; ++i) {
        const double at = 0.08 + 1.4 * std::pow(random.uniform(), 2.0);
        const float gain = float(random.range(0.2, 0.6) * std::exp(-at / 0.8));
        mixInto(s, debrisTick(random), framesFor(at), gain, false);
    }
    // A touch of saturation fuses the layers into one hit.
    for (float& x : s) x = float(std::tanh(1.3 * x));
    fadeEdges(s, 0.0, 0.1);
    return Clip::mono(std::move(s));
}

} // namespace nj::synth

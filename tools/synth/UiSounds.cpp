/*
 * Synthesises four short mono interface sounds of fixed length, sample by sample. Each sums a few
 * simple layers, then fades the edges so that it starts and stops without a click. Oscillators and
 * filters keep state between samples, so they live outside the loop and must run once per frame,
 * in order.
 */
#include "tools/synth/UiSounds.h"

#include "tools/synth/Envelope.h"
#include "tools/synth/Filter.h"
#include "tools/synth/Mixing.h"
#include "tools/synth/Oscillator.h"

#include <cmath>

namespace nj::synth {

namespace {

double timeOf(std::size_t i) { return double(i) / kSampleRate; }

} // namespace

Clip buttonClick(Random& random) {
    Signal s(framesFor(0.04));
    Biquad hp;
    hp.highPass(3000.0, 0.7);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = timeOf(i);
        const double tick = hp.process(random.noise()) * expDecay(t, 0.0012);
        const double ping = std::sin(kTau * 2100.0 * t) * expDecay(t, 0.005);
        const double body = std::sin(kTau * 620.0 * t) * expDecay(t, 0.008);
        s[i] = float(0.8 * tick + 0.6 * ping + 0.45 * body);
    }
    // The fade-in is much shorter than the tick's decay setting, so it does not swallow the
    // attack.
    fadeEdges(s, 0.0003, 0.008);
    return Clip::mono(std::move(s));
}

Clip coinGain(Random&) {
    Signal s(framesFor(0.55));
    Oscillator first(Wave::Square, 0.0, 0.5), second(Wave::Square, 0.0, 0.5);
    OnePole soften;
    soften.lowPass(6000.0);
    const double b5 = midiToHz(83), e6 = midiToHz(88), split = 0.075;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = timeOf(i);
        double x = 0.0;
        // The first note fades to 0 over the 4 ms before `split`. The second has its own
        // oscillator, still at phase 0, where the corrected square starts from 0, so the notes
        // join without a jump.
        if (t < split)
            x = first.next(b5) * smoothStep(split - t, 0.004);
        else
            x = second.next(e6) * expDecay(t - split, 0.16);
        // An octave above the second note; the last factor keeps it silent until that note begins.
        const double shimmer = std::sin(kTau * 2.0 * e6 * t) * expDecay(t - split, 0.1) * (t >= split ? 1.0 : 0.0);
        s[i] = float(0.5 * soften.process(float(x)) + 0.25 * shimmer);
    }
    fadeEdges(s, 0.001, 0.03);
    return Clip::mono(std::move(s));
}

Clip danger(Random&) {
    Signal s(framesFor(0.22));
    Oscillator tone(Wave::Square, 0.0, 0.5);
    Biquad lp;
    lp.lowPass(3200.0, 0.7);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = timeOf(i);
        // A square of even width has only odd harmonics, so the sine supplies the missing octave.
        // Neither layer decays, which leaves the edge fades as the whole envelope.
        const double x = 0.55 * lp.process(tone.next(880.0)) + 0.35 * std::sin(kTau * 1760.0 * t);
        s[i] = float(x);
    }
    fadeEdges(s, 0.004, 0.04);
    return Clip::mono(std::move(s));
}

Clip emptySound(Random&) {
    Signal s(framesFor(0.45));
    Oscillator buzz(Wave::Square, 0.0, 0.4);
    Biquad lp;
    lp.lowPass(1100.0, 0.9);
    double thumpPhase = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = timeOf(i);
        // The pitch falls towards 55 Hz, so the phase is summed step by step; multiplying a
        // changing frequency by t would bend the pitch wrongly.
        thumpPhase += (55.0 + 70.0 * expDecay(t, 0.03)) / kSampleRate;
        const double thump = std::sin(kTau * thumpPhase) * expDecay(t, 0.07);
        // Two buzzes, each with soft edges: "bzz-bzz".
        const double gate = smoothStep(t - 0.06, 0.01) * smoothStep(0.19 - t, 0.01) +
                            smoothStep(t - 0.23, 0.01) * smoothStep(0.40 - t, 0.015);
        // The buzz and its filter keep running while the gate is shut, so the second burst opens
        // on a settled filter. The bursts span 0.06 to 0.19 s and 0.23 to 0.40 s.
        const double x = lp.process(buzz.next(98.0));
        s[i] = float(0.9 * thump + 0.45 * gate * x);
    }
    fadeEdges(s, 0.001, 0.03);
    return Clip::mono(std::move(s));
}

} // namespace nj::synth

/*
 * Renders one note or drum hit per call into a new buffer, shaped by amplitude curves and, except
 * in the bell and the kick, by a filter. The public voices share one parameter list, but the drums
 * ignore frequency and held time and have fixed lengths. Pitched voices return more than the held
 * time, because their release or ring is included, so a note can overlap the next one. Oscillators
 * and filters are local to each call; only the random generator carries over from one note to the
 * next.
 */
#include "tools/synth/Instruments.h"

#include "tools/synth/Envelope.h"
#include "tools/synth/Filter.h"
#include "tools/synth/Oscillator.h"

#include <algorithm>
#include <cmath>

namespace nj::synth {

namespace {

double timeOf(std::size_t i) { return double(i) / kSampleRate; }

// A few cents of random tuning per oscillator keeps stacked voices from sounding like one.
double detuned(double frequency, double cents) { return frequency * std::exp2(cents / 1200.0); }

// Noise through a high-pass, decaying with `tau`: the body of every cymbal and hat.
Signal metalNoise(double seconds, double highPassHz, double tau, float velocity, Random& random) {
    Signal s(framesFor(seconds));
    Biquad hp;
    hp.highPass(highPassHz, 0.7);
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = velocity * float(expDecay(timeOf(i), tau)) * hp.process(random.noise());
    return s;
}

} // namespace

Signal leadVoice(double frequency, double held, float velocity, Random& random) {
    const Adsr env{0.004, 0.18, 0.65, 0.09};
    Signal s(framesFor(env.length(held)));
    Oscillator pulse(Wave::Square, random.uniform(), 0.32);
    Oscillator saw(Wave::Saw, random.uniform());
    Biquad lp;
    // Six cents is a ratio of about 1.0035: against a 440 Hz pulse the saw runs at 441.5 Hz, a
    // slow beat of 1.5 Hz.
    const double sawFreq = detuned(frequency, 6.0);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = timeOf(i);
        // Vibrato fades in after the attack so short notes stay clean.
        const double vibrato = 1.0 + 0.004 * smoothStep(t - 0.15, 0.2) * std::sin(kTau * 5.5 * t);
        lp.lowPass(2200.0 + 2600.0 * expDecay(t, 0.12), 0.8);
        const float raw = 0.6f * pulse.next(frequency * vibrato) + 0.4f * saw.next(sawFreq * vibrato);
        s[i] = velocity * float(env.at(t, held)) * lp.process(raw);
    }
    return s;
}

Signal pluckVoice(double frequency, double held, float velocity, Random& random) {
    const double release = 0.06;
    Signal s(framesFor(held + release));
    Oscillator a(Wave::Saw, random.uniform()), b(Wave::Saw, random.uniform());
    const double fa = detuned(frequency, -7.0), fb = detuned(frequency, 7.0);
    Biquad lp;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = timeOf(i);
        lp.lowPass(500.0 + 3800.0 * expDecay(t, 0.09), 1.1);
        // A 2 ms ramp avoids a click at the start, the decay runs from the strike whatever `held`
        // is, and a straight ramp to zero follows note-off. With held = 0.28, t = 0.31 gives 0.33
        // * 0.5, about 0.17.
        const double amp = std::min(1.0, t / 0.002) * expDecay(t, 0.28) * (t < held ? 1.0 : 1.0 - (t - held) / release);
        s[i] = velocity * float(amp) * lp.process(0.5f * (a.next(fa) + b.next(fb)));
    }
    return s;
}

Signal bassVoice(double frequency, double held, float velocity, Random& random) {
    const Adsr env{0.003, 0.12, 0.75, 0.04};
    Signal s(framesFor(env.length(held)));
    Oscillator saw(Wave::Saw, random.uniform()), sub(Wave::Sine);
    Biquad lp;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = timeOf(i);
        lp.lowPass(350.0 + 1300.0 * expDecay(t, 0.06), 1.4);
        // The sub-oscillator bypasses the filter, so the fundamental keeps its weight as the
        // cutoff falls from 1650 toward 350 Hz.
        const float raw = 0.55f * lp.process(saw.next(frequency)) + 0.65f * sub.next(frequency);
        s[i] = velocity * float(env.at(t, held)) * raw;
    }
    return s;
}

Signal brassVoice(double frequency, double held, float velocity, Random& random) {
    const Adsr env{0.025, 0.2, 0.8, 0.18};
    Signal s(framesFor(env.length(held)));
    Oscillator o1(Wave::Saw, random.uniform()), o2(Wave::Saw, random.uniform()), o3(Wave::Saw, random.uniform());
    const double f1 = frequency, f2 = detuned(frequency, 9.0), f3 = detuned(frequency, -9.0);
    // The cutoff climbs from 700 Hz to about 3070 Hz at 50 ms, then sinks toward 2260 Hz.
    Biquad lp;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = timeOf(i);
        // The "blat" of a brass attack: the filter opens fast, then settles.
        lp.lowPass(700.0 + 2600.0 * smoothStep(t, 0.05) * (0.6 + 0.4 * expDecay(t, 0.2)), 0.9);
        const double vibrato = 1.0 + 0.005 * smoothStep(t - 0.25, 0.3) * std::sin(kTau * 5.0 * t);
        const float raw = (o1.next(f1 * vibrato) + o2.next(f2 * vibrato) + o3.next(f3 * vibrato)) / 3.0f;
        s[i] = velocity * float(env.at(t, held)) * lp.process(raw);
    }
    return s;
}

Signal tromboneVoice(double frequency, double held, float velocity, Random& random) {
    const Adsr env{0.03, 0.1, 0.85, 0.15};
    Signal s(framesFor(env.length(held)));
    Oscillator o1(Wave::Saw, random.uniform()), o2(Wave::Saw, random.uniform());
    const double f2 = detuned(frequency, 5.0);
    Biquad lp;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = timeOf(i);
        // The mute opening and closing is the "wah"; past half a second a long note starts to
        // wobble in pitch and in the mute, the slide player's sigh.
        const double closing = held < 0.6 ? smoothStep(held - t, 0.5 * held) : 1.0;
        // For held = 0.4 the mute is open by 0.15 s, starts closing at 0.2 s and is shut at 0.4 s.
        // Shorter notes overlap the two curves and never open fully; from 0.6 s up the mute stays
        // open.
        const double wah = smoothStep(t, 0.15) * closing;
        const double wobble = smoothStep(t - 0.5, 0.3) * std::sin(kTau * 5.5 * t);
        lp.lowPass(350.0 + 1500.0 * wah + 500.0 * wobble, 2.0);
        const double bend = 1.0 + 0.012 * wobble;
        const float raw = 0.5f * (o1.next(frequency * bend) + o2.next(f2 * bend));
        s[i] = velocity * float(env.at(t, held)) * lp.process(raw);
    }
    return s;
}

Signal bellVoice(double frequency, double held, float velocity, Random&) {
    // `held` only lengthens the buffer; the decay runs from the strike. Even at held = 0 the ring
    // is down to about 3% by 1.2 s, and the closing fade removes the rest.
    const double seconds = held + 1.2;
    Signal s(framesFor(seconds));
    double carrier = 0.0, modulator = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = timeOf(i);
        // The modulation index dies faster than the tone: bright strike, pure ring.
        const double index = 2.5 * expDecay(t, 0.12);
        const double out = std::sin(kTau * carrier + index * std::sin(kTau * modulator));
        carrier += frequency / kSampleRate;
        // A ratio of 3.5 puts the first sidebands at 2.5 and 4.5 times the note, between its
        // harmonics, which gives the metallic colour.
        modulator += 3.5 * frequency / kSampleRate;
        // Dropping whole cycles leaves the sine unchanged and keeps the phase small and precise.
        carrier -= std::floor(carrier);
        modulator -= std::floor(modulator);
        s[i] = velocity * float(std::min(1.0, t / 0.001) * expDecay(t, 0.35) * smoothStep(seconds - t, 0.05) * out);
    }
    return s;
}

Signal kickDrum(double, double, float velocity, Random&) {
    Signal s(framesFor(0.42));
    double phase = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = timeOf(i);
        // A fast downward pitch sweep is what makes a sine sound like a drum.
        phase += (48.0 + 120.0 * expDecay(t, 0.028)) / kSampleRate;
        // At 0.42 s the decay alone still leaves about 10%, so the 30 ms fade is needed to avoid a
        // click at the cut.
        const double body = std::sin(kTau * phase) * expDecay(t, 0.18) * smoothStep(0.42 - t, 0.03);
        const double click = std::sin(kTau * 1800.0 * t) * expDecay(t, 0.002);
        s[i] = velocity * float(std::tanh(1.6 * body) + 0.25 * click);
    }
    return s;
}

Signal snareDrum(double, double, float velocity, Random& random) {
    Signal s(framesFor(0.3));
    Biquad bp;
    bp.bandPass(3200.0, 0.6);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = timeOf(i);
        const double tone = std::sin(kTau * 185.0 * t) * expDecay(t, 0.05);
        const double rattle = bp.process(random.noise()) * expDecay(t, 0.09);
        s[i] = velocity * float((0.55 * tone + 1.1 * rattle) * smoothStep(0.3 - t, 0.02));
    }
    return s;
}

Signal closedHat(double, double, float velocity, Random& random) {
    // No closing fade here: 0.09 s is about four time constants, which leaves under 2% at the cut.
    return metalNoise(0.09, 7500.0, 0.022, velocity, random);
}

Signal openHat(double, double, float velocity, Random& random) {
    Signal s = metalNoise(0.35, 6500.0, 0.11, velocity, random);
    // The open hat is cut after about three time constants, with some 4% left, so it needs this
    // fade; crashCymbal() does the same.
    for (std::size_t i = 0; i < s.size(); ++i) s[i] *= float(smoothStep(0.35 - timeOf(i), 0.04));
    return s;
}

Signal crashCymbal(double, double, float velocity, Random& random) {
    Signal s = metalNoise(2.2, 4200.0, 0.65, velocity, random);
    for (std::size_t i = 0; i < s.size(); ++i) s[i] *= float(smoothStep(2.2 - timeOf(i), 0.3));
    return s;
}

Signal handClap(double, double, float velocity, Random& random) {
    Signal s(framesFor(0.25));
    Biquad bp;
    bp.bandPass(1300.0, 1.2);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = timeOf(i);
        // Several hands a few milliseconds apart, then the room.
        const double bursts = expDecay(std::fmod(t, 0.011), 0.003) * (t < 0.033 ? 1.0 : 0.0);
        // The bursts restart every 11 ms, at 0, 11 and 22 ms, and the tail takes over at full
        // level where a fourth would begin. Changing the spacing or the number of bursts means
        // moving 0.033 in both lines.
        const double tail = expDecay(t - 0.033, 0.06) * (t >= 0.033 ? 1.0 : 0.0);
        s[i] = velocity * 1.6f * float((bursts + tail) * smoothStep(0.25 - t, 0.03)) * bp.process(random.noise());
    }
    return s;
}

} // namespace nj::synth

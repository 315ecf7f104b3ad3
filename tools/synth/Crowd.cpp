/*
 * Builds each crowd reaction by adding dozens of short random voices into one mono buffer, laying
 * vowel-filtered noise among them and fading the whole sum in and out. Each layer draws from the
 * same generator, so adding, removing or moving a draw changes the sound of what is rendered after
 * it, even with the same seed. shape() has to run last, since the noise bed has no fades of its
 * own.
 */
#include "tools/synth/Crowd.h"

#include "tools/synth/Envelope.h"
#include "tools/synth/Filter.h"
#include "tools/synth/Instruments.h"
#include "tools/synth/Mixing.h"
#include "tools/synth/Oscillator.h"

#include <cmath>

namespace nj::synth {

namespace {

struct Vowel {
    double f1, f2, f3; ///< formant centres, Hz
};
constexpr Vowel kAh{800, 1200, 2600}, kEh{550, 1800, 2600}, kOh{480, 850, 2500}, kUh{600, 1000, 2400};

struct Shout {
    double start, seconds; ///< s
    double pitch;          ///< Hz at the start
    double glide;          ///< pitch ratio reached at the end (> 1 rises)
    Vowel vowel;
    float gain;
};

// A saw plus some breath noise feeds three band-passes in parallel, and their weighted sum is the
// vowel. Bandwidth is centre over Q, so the first formant of kAh is 800 / 6, about 133 Hz wide.
Signal voice(const Shout& v, Random& random) {
    Signal s(framesFor(v.seconds));
    Oscillator glottis(Wave::Saw, random.uniform());
    Biquad f1, f2, f3;
    f1.bandPass(v.vowel.f1, 6.0);
    f2.bandPass(v.vowel.f2, 8.0);
    f3.bandPass(v.vowel.f3, 10.0);
    const double wobbleRate = random.range(4.0, 7.0), wobblePhase = random.uniform();
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kSampleRate, x = t / v.seconds;
        // The glide is a constant ratio per unit of time: 140 Hz with a glide of 0.7 passes 117 Hz
        // halfway and ends at 98 Hz, before the 2% wobble.
        const double pitch =
            v.pitch * std::pow(v.glide, x) * (1.0 + 0.02 * std::sin(kTau * (wobbleRate * t + wobblePhase)));
        const float source = glottis.next(pitch) + 0.3f * random.noise();
        const float out = 1.0f * f1.process(source) + 0.6f * f2.process(source) + 0.25f * f3.process(source);
        // Rise and fall scale with length: a 1.4 s shout takes 0.22 s to come in and its last 0.63
        // s to die away, so neither end clicks in the mix.
        const double amp = smoothStep(t, 0.08 + 0.1 * v.seconds) * smoothStep(v.seconds - t, 0.45 * v.seconds);
        s[i] = v.gain * float(amp) * out;
    }
    return s;
}

// Many people at once: noise through a vowel, the part of a crowd no single voice carries.
Signal murmur(double seconds, const Vowel& vowel, Random& random) {
    Signal s(framesFor(seconds));
    Biquad f1, f2;
    f1.bandPass(vowel.f1, 2.0);
    f2.bandPass(vowel.f2, 2.5);
    for (float& x : s) {
        const float n = random.noise();
        x = f1.process(n) + 0.5f * f2.process(n);
    }
    return s;
}

Signal whistle(double seconds, Random& random) {
    Signal s(framesFor(seconds));
    const double base = random.range(1800.0, 2600.0);
    double phase = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kSampleRate, x = t / seconds;
        // Up, hold, down: the two-finger stadium whistle.
        phase += base * (1.0 + 0.35 * std::sin(3.141592653589793 * x)) / kSampleRate;
        s[i] = float(std::sin(kTau * phase) * smoothStep(t, 0.04) * smoothStep(seconds - t, 0.08));
    }
    return s;
}

// The swell of the whole crowd: in over `rise`, held, out over the last `fall` seconds.
void shape(Signal& s, double rise, double fall) {
    const double seconds = double(s.size()) / kSampleRate;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kSampleRate;
        s[i] *= float(smoothStep(t, rise) * smoothStep(seconds - t, fall));
    }
}

} // namespace

Clip crowdCheer(Random& random) {
    const double seconds = 3.0;
    Signal s(framesFor(seconds));
    const Vowel vowels[] = {kAh, kEh, kAh, kOh};
    for (int i = 0; i < 36; ++i) {
        const bool high = i % 2 == 1;
        // Braces evaluate left to right, so these draws keep a fixed order. A voice ends by 0.5 +
        // 2.2 = 2.7 s, inside the 3 s buffer.
        Shout v{random.range(0.0, 0.5),
                random.range(0.9, 2.2),
                high ? random.range(230.0, 360.0) : random.range(120.0, 190.0),
                random.range(1.15, 1.45),
                vowels[random.below(4)],
                float(random.range(0.5, 1.0))};
        mixInto(s, voice(v, random), framesFor(v.start), 0.22f, false);
    }
    Signal bed = murmur(seconds, kAh, random);
    mixInto(s, bed, 0, 0.9f, false);
    for (int i = 0; i < 3; ++i) {
        mixInto(s, whistle(random.range(0.5, 0.9), random), framesFor(random.range(0.2, 1.2)), 0.06f, false);
    }
    // Claps thicken as the cheer takes hold.
    for (int i = 0; i < 70; ++i) {
        // The square root pushes claps late: a draw of 0.25 gives 1.3 s, the middle of the span,
        // so only about a quarter land before it.
        const double at = 0.15 + 2.3 * std::sqrt(random.uniform());
        mixInto(s, handClap(0, 0, float(random.range(0.3, 0.8)), random), framesFor(at), 0.35f, false);
    }
    shape(s, 0.25, 1.4);
    return Clip::mono(std::move(s));
}

Clip crowdGroan(Random& random) {
    const double seconds = 2.2;
    Signal s(framesFor(seconds));
    const Vowel vowels[] = {kOh, kUh, kOh};
    for (int i = 0; i < 30; ++i) {
        const bool high = i % 3 == 2;
        // A glide below 1 makes the pitch sag. The latest start plus the longest voice is 0.25 +
        // 1.95 = 2.2 s, the whole clip, so raising either limit overruns it.
        Shout v{random.range(0.0, 0.25),
                random.range(1.4, 1.95),
                high ? random.range(210.0, 290.0) : random.range(110.0, 170.0),
                random.range(0.62, 0.75),
                vowels[random.below(3)],
                float(random.range(0.5, 1.0))};
        mixInto(s, voice(v, random), framesFor(v.start), 0.24f, false);
    }
    mixInto(s, murmur(seconds, kOh, random), 0, 0.6f, false);
    shape(s, 0.18, 1.2);
    return Clip::mono(std::move(s));
}

} // namespace nj::synth

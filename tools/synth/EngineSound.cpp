#include "tools/synth/EngineSound.h"

#include "tools/synth/Filter.h"
#include "tools/synth/Mixing.h"
#include "tools/synth/Oscillator.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace nj::synth {

namespace {

constexpr int kCylinders = 8;

// One firing pulse over its cycle position p in [0, 1): a quick rise and a longer fall that is
// back near zero before the next cylinder fires.
double pulse(double p) {
    const double w = 0.09;
    const double x = p / w;
    return x * std::exp(1.0 - x);
}

// The exhaust: a low-pass pipe with two resonant bodies and a little direct tone.
struct Exhaust {
    Biquad low, body, resonance;
    OnePole tone;
    float process(float x) {
        const float y = low.process(x);
        return 0.7f * body.process(y) + 0.6f * resonance.process(y) + 0.5f * tone.process(y);
    }
};

} // namespace

Signal renderEngine(const EngineSettings& e, Random& random) {
    const std::size_t frames = framesFor(e.seconds);
    // Firing rate of a four-stroke: every cylinder fires once per two crank turns.
    std::vector<double> rate(frames);
    double cycles = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        rate[i] = e.rpm(double(i) / double(frames)) / 60.0 * kCylinders / 2.0;
        cycles += rate[i] / kSampleRate;
    }
    const std::size_t firings = std::size_t(std::max(1.0, std::round(cycles / kCylinders))) * kCylinders;
    const double scale = double(firings) / cycles;

    double cylinderStrength[kCylinders];
    for (double& s : cylinderStrength) s = 1.0 - e.roughness * random.uniform();
    std::vector<double> firingStrength(firings);
    for (std::size_t f = 0; f < firings; ++f)
        firingStrength[f] = cylinderStrength[f % kCylinders] * (1.0 - e.jitter * random.uniform());

    Signal bangs(frames), rasp(frames), clatter(frames);
    double phase = 0.0; // firings since the loop start
    for (std::size_t i = 0; i < frames; ++i) {
        const std::size_t firing = std::min(firings - 1, std::size_t(phase));
        const double shape = pulse(phase - std::floor(phase));
        const double strength = firingStrength[firing];
        bangs[i] = float(shape * strength);
        rasp[i] = float(random.noise() * std::sqrt(shape) * strength);
        // The valve train ticks at crank rate, half the firing rate of one bank.
        clatter[i] = float(random.noise() * (0.6 + 0.4 * std::cos(kTau * phase / 2.0)));
        phase += rate[i] * scale / kSampleRate;
    }

    Exhaust exhaust;
    exhaust.low.lowPass(e.exhaustHz, 0.9);
    exhaust.body.bandPass(e.exhaustHz * 0.22, 1.2);
    exhaust.resonance.bandPass(e.exhaustHz * 0.65, 2.0);
    exhaust.tone.lowPass(e.exhaustHz * 1.5);
    processInPlace(bangs, exhaust, true);
    Biquad raspBand, clatterBand;
    raspBand.bandPass(e.raspHz, 1.2);
    clatterBand.bandPass(3800.0, 1.5);
    processInPlace(rasp, raspBand, true);
    processInPlace(clatter, clatterBand, true);

    Signal out(frames);
    for (std::size_t i = 0; i < frames; ++i)
        out[i] = bangs[i] + float(e.rasp) * rasp[i] + float(e.mechanical) * clatter[i];
    // The pulses are all positive; a high-pass takes out the offset before the saturation.
    Biquad dc;
    dc.highPass(30.0, 0.7);
    processInPlace(out, dc, true);

    double peak = 0.0;
    for (float x : out) peak = std::max(peak, double(std::fabs(x)));
    for (float& x : out) x = float(std::tanh(e.drive * x / peak) / std::tanh(e.drive));
    return out;
}

Clip engineIdle(Random& random) {
    EngineSettings e;
    e.seconds = 4.0;
    // A slow hunt around 780 rpm, three swells per loop.
    e.rpm = [](double x) { return 780.0 + 30.0 * std::sin(kTau * 3.0 * x) + 12.0 * std::sin(kTau * 7.0 * x); };
    e.exhaustHz = 750.0;
    e.roughness = 0.35;
    e.jitter = 0.15;
    e.rasp = 0.35;
    e.raspHz = 1200.0;
    e.mechanical = 0.025;
    e.drive = 1.6;
    return Clip::mono(renderEngine(e, random), true);
}

Clip engineRace(Random& random) {
    EngineSettings e;
    e.seconds = 4.0;
    // Two pulls per loop: revs climb from 3800 to 6600 rpm, then drop back as the next gear
    // bites (a quick, smooth fall, so the loop point is just another shift).
    e.rpm = [](double x) {
        const double pull = std::fmod(2.0 * x, 1.0);
        const double climb = 3800.0 + 2800.0 * std::pow(pull / 0.88, 0.8);
        if (pull < 0.88) return climb;
        const double fall = (pull - 0.88) / 0.12;
        return 6600.0 - 2800.0 * (0.5 - 0.5 * std::cos(3.141592653589793 * fall));
    };
    e.exhaustHz = 2000.0;
    e.roughness = 0.12;
    e.jitter = 0.25;
    e.rasp = 0.6;
    e.raspHz = 1800.0;
    e.mechanical = 0.04;
    e.drive = 3.0;
    return Clip::mono(renderEngine(e, random), true);
}

} // namespace nj::synth

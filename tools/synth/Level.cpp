/*
 * Measures a clip's peak, plain RMS and gated RMS in one pass over its samples, then uses those
 * figures to choose a single gain for all channels. The channels are pooled into one power figure,
 * and each must hold at least `clip.frames()` samples.
 */
#include "tools/synth/Level.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace nj::synth {

// The floor meets the curve at 1e-6, which is exactly -120 dB, and keeps silence finite.
double toDb(double amplitude) { return amplitude > 1e-6 ? 20.0 * std::log10(amplitude) : -120.0; }

Level measure(const Clip& clip) {
    const std::size_t frames = clip.frames();
    if (frames == 0) return {};
    const std::size_t block = framesFor(0.05);
    double peak = 0.0, total = 0.0;
    std::vector<double> blockPower;
    for (std::size_t start = 0; start < frames; start += block) {
        const std::size_t end = std::min(frames, start + block);
        double sum = 0.0;
        for (const Signal& channel : clip.channels) {
            for (std::size_t i = start; i < end; ++i) {
                peak = std::max(peak, double(std::fabs(channel[i])));
                sum += double(channel[i]) * channel[i];
            }
        }
        total += sum;
        // The last block may be short, so its power is divided by its real length.
        blockPower.push_back(sum / double((end - start) * clip.channels.size()));
    }
    const double loudest = *std::max_element(blockPower.begin(), blockPower.end());
    // These are powers, hence the division by 10: -15 dB keeps blocks with at least about 3.2% of
    // the loudest block's power.
    const double gate = loudest * std::pow(10.0, -15.0 / 10.0);
    double gatedSum = 0.0;
    int gatedBlocks = 0;
    for (double p : blockPower) {
        if (p >= gate) gatedSum += p, ++gatedBlocks;
    }
    return {toDb(peak), toDb(std::sqrt(total / double(frames * clip.channels.size()))),
            toDb(std::sqrt(gatedSum / std::max(1, gatedBlocks)))};
}

double normalise(Clip& clip, double targetDb, double peakCeilingDb) {
    const Level level = measure(clip);
    // With loudness -20, peak -3, target -14 and ceiling -1, the choice is min(6, 2) = 2 dB, a
    // factor of about 1.26.
    const double gainDb = std::min(targetDb - level.loudnessDb, peakCeilingDb - level.peakDb);
    const float gain = float(std::pow(10.0, gainDb / 20.0));
    for (Signal& channel : clip.channels) {
        for (float& x : channel) x *= gain;
    }
    return gainDb;
}

} // namespace nj::synth

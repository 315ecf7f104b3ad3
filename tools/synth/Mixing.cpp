/*
 * Adds sounds into longer buffers, shapes clip edges and turns a pan position into two channel
 * gains.
 */
#include "tools/synth/Mixing.h"

#include "tools/synth/Envelope.h"

#include <algorithm>
#include <cmath>

namespace nj::synth {

void mixInto(Signal& into, const Signal& sound, std::size_t at, float gain, bool wrap) {
    const std::size_t n = into.size();
    if (n == 0) return;
    for (std::size_t i = 0; i < sound.size(); ++i) {
        std::size_t j = at + i;
        if (j >= n) {
            if (!wrap) break;
            // The modulo also handles sounds longer than the ring. With n = 100, at = 90 and 30
            // frames, the last 20 land on frames 0 to 19.
            j %= n;
        }
        into[j] += gain * sound[i];
    }
}

void fadeEdges(Signal& s, double fadeInSeconds, double fadeOutSeconds) {
    const std::size_t n = s.size();
    for (std::size_t i = 0; i < n; ++i) {
        const double fromStart = double(i) / kSampleRate;
        const double toEnd = double(n - 1 - i) / kSampleRate;
        s[i] *= float(smoothStep(fromStart, fadeInSeconds) * smoothStep(toEnd, fadeOutSeconds));
    }
}

// The squared gains sum to 2 at any position, so a hard-panned sound reaches about 1.41 (+3 dB) on
// its side and 0 on the other.
PanGains panGains(float pan) {
    const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * 0.25 * 3.141592653589793;
    // Scaled so that the centre keeps unit gain on both sides.
    return {float(std::cos(angle) * std::sqrt(2.0)), float(std::sin(angle) * std::sqrt(2.0))};
}

} // namespace nj::synth

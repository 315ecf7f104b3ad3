// A rendered sound: one or two channels of float samples at 44.1 kHz, full scale +-1.
// Every generator returns one; the level stage and the WAV writer take it from there.
#pragma once

#include <cstddef>
#include <vector>

namespace nj::synth {

inline constexpr int kSampleRate = 44100;

using Signal = std::vector<float>;

struct Clip {
    std::vector<Signal> channels; ///< 1 (mono) or 2 (left, right), all the same length
    bool loops = false;           ///< the last sample runs straight into the first

    std::size_t frames() const { return channels.empty() ? 0 : channels.front().size(); }
    double seconds() const { return double(frames()) / kSampleRate; }

    static Clip mono(Signal s, bool loops = false) { return Clip{{std::move(s)}, loops}; }
    static Clip stereo(Signal left, Signal right, bool loops = false) {
        return Clip{{std::move(left), std::move(right)}, loops};
    }
};

inline std::size_t framesFor(double seconds) { return std::size_t(seconds * kSampleRate + 0.5); }

} // namespace nj::synth

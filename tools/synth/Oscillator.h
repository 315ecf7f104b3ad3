// Band-limited oscillators for the instruments and the engine. The phase is kept in cycles
// (0..1); saw and square get a polyBLEP correction at each jump so high notes do not alias.
#pragma once

namespace nj::synth {

enum class Wave { Sine, Triangle, Saw, Square };

class Oscillator {
public:
    explicit Oscillator(Wave wave, double phase = 0.0, double pulseWidth = 0.5)
        : wave_(wave), phase_(phase), width_(pulseWidth) {}

    /// The next sample at `frequency` Hz, in [-1, 1]; the frequency may change every sample.
    float next(double frequency);
    void setPulseWidth(double width) { width_ = width; } ///< square only, 0.05..0.95

private:
    Wave wave_;
    double phase_; ///< cycles, [0, 1)
    double width_; ///< fraction of the cycle the square is high
};

/// 2 pi
inline constexpr double kTau = 6.283185307179586;

/// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double midiToHz(double note);

} // namespace nj::synth

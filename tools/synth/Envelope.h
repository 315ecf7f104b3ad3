// Amplitude shapes as plain functions of time, so a note can be rendered at any offset.
#pragma once

namespace nj::synth {

/// Attack, decay to a sustain level, hold until the note ends, then release (all seconds).
struct Adsr {
    double attack = 0.005; ///< s, >= 0
    double decay = 0.1;    ///< s, >= 0
    double sustain = 0.7;  ///< level 0..1
    double release = 0.05; ///< s, >= 0

    /// Level at `t` seconds after note-on for a note held `held` seconds; 0 after the release.
    double at(double t, double held) const;
    /// How long the note sounds in all: held time plus release.
    double length(double held) const { return held + release; }
};

/// exp(-t / tau): the natural ring-out of a struck thing.
double expDecay(double t, double tau);

/// 0 -> 1 over `seconds` with a raised-cosine curve (no corner at either end).
double smoothStep(double t, double seconds);

} // namespace nj::synth

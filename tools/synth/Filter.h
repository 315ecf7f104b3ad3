// Second-order filters (the RBJ cookbook forms) and a one-pole smoother. Coefficients can be
// set again every sample for sweeps; the state carries over so a sweep does not click.
#pragma once

namespace nj::synth {

class Biquad {
public:
    void lowPass(double cutoffHz, double q);
    void highPass(double cutoffHz, double q);
    /// Band-pass with 0 dB gain at the centre.
    void bandPass(double centreHz, double q);

    float process(float x);

private:
    void set(double b0, double b1, double b2, double a0, double a1, double a2);
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double z1_ = 0, z2_ = 0; ///< transposed direct form II state
};

class OnePole {
public:
    /// Low-pass with the given -3 dB corner.
    void lowPass(double cutoffHz);
    float process(float x);

private:
    double a_ = 1.0;
    double y_ = 0.0;
};

} // namespace nj::synth

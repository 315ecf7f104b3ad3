// BeatTaps: the maths of the timing calibration. Beats are played at known times; each tap is
// matched to the nearest beat, played or about to be, and its lateness noted. A tap more than
// half a beat from every beat, or on a beat that already has its tap, is left out: it tells
// nothing about the player's lag. When enough taps are in, the median lateness is the player's
// input offset (the median, so one stray tap does not pull it) and the spread says how steady
// the taps were.
#pragma once

#include <vector>

namespace nj {

class BeatTaps {
public:
    /// `beatInterval` s between beats (> 0); `tapsWanted` taps complete the set (>= 1).
    BeatTaps(double beatInterval, int tapsWanted) : interval_(beatInterval), wanted_(tapsWanted) {}

    /// A beat played at `time` (s), after every beat before it.
    void beat(double time) { lastBeat_ = time; }
    /// A tap at `time` (s) with the next beat due at `nextBeat`; false when it is left out (or the
    /// set is complete).
    bool tap(double time, double nextBeat);

    int matched() const { return static_cast<int>(lateness_.size()); }
    int wanted() const { return wanted_; }
    bool complete() const { return matched() >= wanted_; }
    /// The median lateness of the matched taps, whole ms (negative: early); 0 with none.
    int medianMs() const;
    /// The latest tap's lateness less the earliest's, whole ms; 0 with none.
    int spreadMs() const;

private:
    double interval_;
    int wanted_;
    double lastBeat_ = -1e9;  ///< s; far in the past before the first beat
    double takenBeat_ = -1e9; ///< the beat the last matched tap went to, s
    std::vector<double> lateness_;
};

} // namespace nj

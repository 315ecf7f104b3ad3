// BeatTaps: the maths of the timing calibration. Beats are played at known times; each tap is
// given to one beat and its lateness noted. Players tap late far more than early (a phone's
// touch and display lag), so a tap goes to the last beat played before it, as late as it is,
// unless that is more than `latestLateTap` (0.45 s): then it is early for the coming beat, and
// waits for that beat to play to learn how early. A tap in the frame a beat plays is judged
// after the beat, against it. A tap too early even for the coming beat, or on a beat that
// already has its tap (two touches a frame apart), is left out: it tells nothing about the
// player's lag. When enough taps are in, the median lateness is the player's input offset (the
// median, so one stray tap does not pull it) and the spread says how steady the taps were.
#pragma once

#include <optional>
#include <vector>

namespace nj {

class BeatTaps {
public:
    static constexpr double latestLateTap = 0.45; ///< s after a beat; later taps are early for the next

    /// `beatInterval` s between beats (> latestLateTap); `tapsWanted` taps complete the set (>= 1).
    BeatTaps(double beatInterval, int tapsWanted) : interval_(beatInterval), wanted_(tapsWanted) {}

    /// A beat played at `time` (s), after every beat before it; it takes the early tap that
    /// waited for it.
    void beat(double time);
    enum class Verdict {
        Taken,     ///< counted (an early tap once its beat plays)
        SameBeat,  ///< its beat has its tap already: a second touch on one beat
        OffTheBeat ///< too early even for the coming beat, or the set is complete
    };
    /// A tap at `time` (s) with the coming beat due at `nextBeat`.
    Verdict tap(double time, double nextBeat);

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
    int beats_ = 0;                  ///< beats played
    double lastBeat_ = 0;            ///< s; when the last beat played (with beats_ > 0)
    int takenBeat_ = 0;              ///< the last beat (counted from 1) that has its tap; 0: none
    std::optional<double> earlyTap_; ///< a tap waiting for the coming beat
    std::vector<double> lateness_;
};

} // namespace nj

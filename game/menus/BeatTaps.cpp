#include "game/menus/BeatTaps.h"

#include <algorithm>
#include <cmath>

namespace nj {

void BeatTaps::beat(double time) {
    ++beats_;
    lastBeat_ = time;
    if (earlyTap_ && !complete()) {
        lateness_.push_back(*earlyTap_ - time);
        takenBeat_ = beats_;
    }
    earlyTap_.reset();
}

BeatTaps::Verdict BeatTaps::tap(double time, double nextBeat) {
    if (complete()) return Verdict::OffTheBeat;
    if (beats_ > 0 && time - lastBeat_ <= latestLateTap) {
        // Late for the last beat (or, in the frame it played, a touch just before it).
        if (takenBeat_ >= beats_) return Verdict::SameBeat;
        takenBeat_ = beats_;
        lateness_.push_back(time - lastBeat_);
        return Verdict::Taken;
    }
    // Early for the coming beat, when it is near enough to be the one meant (as near as a tap
    // after the last beat can be: a lead-in tap is too early to tell anything).
    if (nextBeat - time > interval_ - latestLateTap) return Verdict::OffTheBeat;
    if (earlyTap_) return Verdict::SameBeat;
    earlyTap_ = time;
    return Verdict::Taken;
}

int BeatTaps::medianMs() const {
    if (lateness_.empty()) return 0;
    std::vector<double> sorted = lateness_;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t mid = sorted.size() / 2;
    const double median = sorted.size() % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
    return static_cast<int>(std::lround(median * 1000));
}

int BeatTaps::spreadMs() const {
    if (lateness_.empty()) return 0;
    const auto [least, most] = std::minmax_element(lateness_.begin(), lateness_.end());
    return static_cast<int>(std::lround((*most - *least) * 1000));
}

} // namespace nj

#include "game/menus/BeatTaps.h"

#include <algorithm>
#include <cmath>

namespace nj {

bool BeatTaps::tap(double time, double nextBeat) {
    if (complete()) return false;
    const double beat = std::fabs(time - lastBeat_) <= std::fabs(nextBeat - time) ? lastBeat_ : nextBeat;
    if (std::fabs(time - beat) > interval_ / 2 || beat <= takenBeat_) return false;
    takenBeat_ = beat;
    lateness_.push_back(time - beat);
    return true;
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

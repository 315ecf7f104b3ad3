#include "game/play/NeedleHistory.h"

#include <algorithm>
#include <limits>

namespace nj {

void NeedleHistory::record(double time, float angleDegrees) {
    if (!samples_.empty() && time <= samples_.back().time) {
        samples_.back().angle = angleDegrees;
        return;
    }
    samples_.push_back({time, angleDegrees});
    // Keep one sample at or beyond the kept span, so a look-up at its far edge still interpolates.
    while (samples_.size() > 2 && samples_[1].time <= time - keptSeconds) samples_.pop_front();
}

std::size_t NeedleHistory::segmentStart(double time) const {
    const auto after =
        std::upper_bound(samples_.begin(), samples_.end(), time, [](double t, const Sample& s) { return t < s.time; });
    return after == samples_.begin() ? 0 : static_cast<std::size_t>(after - samples_.begin()) - 1;
}

float NeedleHistory::angleAt(double time) const {
    if (samples_.empty()) return std::numeric_limits<float>::quiet_NaN();
    if (time <= samples_.front().time) return samples_.front().angle;
    if (time >= samples_.back().time) return samples_.back().angle;
    const std::size_t i = segmentStart(time);
    const Sample& a = samples_[i];
    const Sample& b = samples_[i + 1];
    const double along = (time - a.time) / (b.time - a.time);
    return static_cast<float>(a.angle + (b.angle - a.angle) * along);
}

float NeedleHistory::turnRateAt(double time) const {
    if (samples_.size() < 2) return 0;
    // At or past the newest sample the last stretch says how the needle was moving.
    const std::size_t i = std::min(segmentStart(time), samples_.size() - 2);
    const Sample& a = samples_[i];
    const Sample& b = samples_[i + 1];
    return static_cast<float>((b.angle - a.angle) / (b.time - a.time));
}

} // namespace nj

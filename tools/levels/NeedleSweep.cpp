#include "tools/levels/NeedleSweep.h"

#include <algorithm>
#include <cmath>

namespace nj {

std::vector<NeedleStretch> needleStretches(const std::vector<float>& needle) {
    std::vector<NeedleStretch> out;
    for (int i = 0; i < int(needle.size()); ++i) {
        const float z = needle[std::size_t(i)];
        const NeedleZone zone = std::isnan(z) ? NeedleZone::Outer : needleZone(z);
        if (!out.empty() && out.back().zone == zone && out.back().last == i - 1)
            out.back().last = i;
        else
            out.push_back({zone, i, i});
    }
    return out;
}

std::vector<PlannedPress> planPresses(const std::vector<NeedleStretch>& stretches, bool coarse) {
    // The first and the last stretch of each zone, for a coarse sweep.
    auto firstOrLast = [&](std::size_t i) {
        auto same = [&](std::size_t j) { return stretches[j].zone == stretches[i].zone; };
        bool earlier = false, later = false;
        for (std::size_t j = 0; j < i; ++j) earlier = earlier || same(j);
        for (std::size_t j = i + 1; j < stretches.size(); ++j) later = later || same(j);
        return !earlier || !later;
    };
    std::vector<PlannedPress> out;
    for (std::size_t i = 0; i < stretches.size(); ++i) {
        const NeedleStretch& s = stretches[i];
        if (s.zone == NeedleZone::Outer || (coarse && !firstOrLast(i))) continue;
        const int middle = (s.first + s.last) / 2;
        std::vector<int> at;
        if (coarse && s.zone == NeedleZone::OffCentre)
            at = {middle};
        else if (coarse)
            at = {s.first, s.last};
        else
            at = {s.first, middle, s.last};
        at.erase(std::unique(at.begin(), at.end()), at.end());
        for (int index : at) out.push_back({s.zone, index});
        if (s.zone == NeedleZone::OffCentre) out.back().playOut = true;
    }
    return out;
}

double narrowestCentreMs(const std::vector<NeedleStretch>& stretches, int fps) {
    int narrowest = 0;
    for (std::size_t i = 1; i + 1 < stretches.size(); ++i) {
        const NeedleStretch& s = stretches[i];
        if (s.zone == NeedleZone::Centre && (narrowest == 0 || s.frames() < narrowest)) narrowest = s.frames();
    }
    return narrowest * 1000.0 / fps;
}

} // namespace nj

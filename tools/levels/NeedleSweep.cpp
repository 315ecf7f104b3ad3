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
    std::vector<PlannedPress> out;
    for (const NeedleStretch& s : stretches) {
        if (s.zone == NeedleZone::Outer) continue;
        std::vector<int> at{s.first, s.last};
        if (!coarse) at.push_back((s.first + s.last) / 2);
        std::sort(at.begin(), at.end());
        at.erase(std::unique(at.begin(), at.end()), at.end());
        for (int index : at) out.push_back({s.zone, index});
    }
    return out;
}

double widestCentreMs(const std::vector<NeedleStretch>& stretches, int fps) {
    int widest = 0;
    for (const NeedleStretch& s : stretches)
        if (s.zone == NeedleZone::Centre) widest = std::max(widest, s.frames());
    return widest * 1000.0 / fps;
}

} // namespace nj

/*
 * Turns a recorded needle swing into the moments at which to press the gas. needleStretches() cuts
 * the samples into stretches of one zone, placing each border between two frames by interpolation.
 * planPresses() picks times inside those stretches, and narrowestCentreMs() and firstCentre() read
 * the same list for the centre passes. Samples must come in time order, because the stretches and
 * the presses keep that order.
 */
#include "tools/levels/NeedleSweep.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace nj {
namespace {

// For a turn about z alone, a unit quaternion's z is the sine of half the angle, so 0.25 gives
// about 28.96 degrees and 0.7 about 88.85. Crossings are worked out in degrees because the needle
// turns evenly in angle, not in z.
double degrees(float z) { return 2 * std::asin(double(z)) * 180 / std::numbers::pi; }

/// The zone limits as needle angles, degrees, in increasing order.
const std::vector<double>& limits() {
    static const std::vector<double> l{-degrees(outerZoneLimit), -degrees(centreZoneLimit), degrees(centreZoneLimit),
                                       degrees(outerZoneLimit)};
    return l;
}

} // namespace

std::vector<NeedleStretch> needleStretches(const std::vector<NeedleSample>& needle) {
    std::vector<NeedleStretch> out;
    const auto zoneOf = [](float z) { return std::isnan(z) ? NeedleZone::Outer : needleZone(z); };
    for (std::size_t i = 0; i < needle.size(); ++i) {
        const NeedleSample& s = needle[i];
        const NeedleZone zone = zoneOf(s.z);
        if (out.empty()) {
            out.push_back({zone, s.time, s.time});
            continue;
        }
        // `out` is only empty for the first sample, so i is at least 1 here.
        const NeedleSample& before = needle[i - 1];
        if (zone != out.back().zone) {
            // Where between the two poses the needle crossed each limit it passed, in order.
            std::vector<double> crossings;
            if (!std::isnan(before.z) && !std::isnan(s.z)) {
                const double from = degrees(before.z), to = degrees(s.z);
                // From 20 degrees at 1.00 s to 40 degrees at 1.02 s the needle passes 28.96 at
                // 1.00 + 0.02 * 8.96 / 20, about 1.009 s. A pose exactly on a limit counts in the
                // step that arrives there.
                for (double limit : limits())
                    if ((from - limit) * (to - limit) < 0 || to == limit)
                        crossings.push_back(before.time + (s.time - before.time) * (limit - from) / (to - from));
                // The limits ascend, so a falling needle met them in the opposite order; front()
                // must be the earliest crossing and back() the latest.
                if (to < from) std::reverse(crossings.begin(), crossings.end());
            }
            if (crossings.empty()) crossings.push_back(s.time); // no needle on one side: the change is seen here
            // A stretch between two limits crossed within one step is too brief to press in.
            out.back().end = crossings.front();
            // From 100 degrees at 1.00 s to 10 degrees at 1.02 s, the outer stretch ends near
            // 1.0025 s and the centre one starts near 1.0158 s; the off-centre time between
            // belongs to neither.
            out.push_back({zone, crossings.back(), s.time});
        }
        out.back().end = s.time;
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
        // A stretch is dropped only when its zone occurs both before and after it.
        return !earlier || !later;
    };
    std::vector<PlannedPress> out;
    for (std::size_t i = 0; i < stretches.size(); ++i) {
        const NeedleStretch& s = stretches[i];
        if (s.zone == NeedleZone::Outer || (coarse && !firstOrLast(i))) continue;
        // A stretch from 1.000 to 1.060 s gets presses at 1.001, 1.030 and 1.059. A coarse sweep
        // keeps the two edges for the centre and the middle alone for off-centre. At 2 ms or less
        // the edge presses would meet or swap places, so the middle stands for both.
        const double middle = (s.start + s.end) / 2;
        std::vector<double> at;
        if (s.seconds() <= 2 * pressInsideEdge || (coarse && s.zone == NeedleZone::OffCentre))
            at = {middle};
        else if (coarse)
            at = {s.start + pressInsideEdge, s.end - pressInsideEdge};
        else
            at = {s.start + pressInsideEdge, middle, s.end - pressInsideEdge};
        for (double time : at) out.push_back({s.zone, time});
        // Each stretch that gets here adds at least one press, so back() is this stretch's latest.
        if (s.zone == NeedleZone::OffCentre) out.back().playOut = true;
    }
    return out;
}

double narrowestCentreMs(const std::vector<NeedleStretch>& stretches) {
    double narrowest = 0;
    // Skips the first and last stretch. Writing i + 1 < size() instead of i < size() - 1 keeps the
    // unsigned size from wrapping on an empty list.
    for (std::size_t i = 1; i + 1 < stretches.size(); ++i) {
        const NeedleStretch& s = stretches[i];
        if (s.zone == NeedleZone::Centre && (narrowest == 0 || s.seconds() < narrowest)) narrowest = s.seconds();
    }
    return narrowest * 1000;
}

std::optional<double> firstCentre(const std::vector<NeedleStretch>& stretches) {
    for (std::size_t i = 1; i + 1 < stretches.size(); ++i)
        if (stretches[i].zone == NeedleZone::Centre) return stretches[i].start;
    return std::nullopt;
}

} // namespace nj

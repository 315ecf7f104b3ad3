/*
 * Splits a frame's time among phases by reading the clock at each boundary and charging the span
 * since the last one. Laps gather in `thisFrame_`, which beginFrame() clears and endFrame() folds
 * into the histograms, so calls must keep that order. Load timing runs alongside: loadRequested()
 * notes a start, sceneStarted() marks the matching scene, and the next endFrame() stores the
 * result. lines() only reads what has been gathered.
 */
#include "engine/core/FrameStatistics.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace nj {
namespace {

FrameStatistics::Nanoseconds steadyNow() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

constexpr double nanosecondsPerMillisecond = 1e6;
constexpr double bytesPerMegabyte = 1024.0 * 1024.0; ///< as top and ps count

std::string fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

/// Nanoseconds as milliseconds to the microsecond.
std::string ms(std::uint64_t nanoseconds) { return fixed(double(nanoseconds) / nanosecondsPerMillisecond, 3); }

std::string phaseLine(const char* name, const Histogram& h) {
    return std::string("stats: ") + name + " p50 " + ms(h.percentile(0.5)) + " ms p99 " + ms(h.percentile(0.99)) +
           " ms max " + ms(h.max()) + " ms";
}

} // namespace

FrameStatistics::FrameStatistics(ClockRead clock) : clock_(clock ? clock : steadyNow) {
    // Scene names and loads grow with the run, a few bytes a load; the frames never allocate.
    loads_.reserve(64);
}

void FrameStatistics::beginFrame() {
    thisFrame_.fill(0);
    lapStart_ = now();
}

void FrameStatistics::lap(Phase phase) {
    const Nanoseconds t = now();
    spent(phase) += t - lapStart_;
    // A running total over the whole run, not cleared per frame, so that a load spanning several
    // frames can subtract its growth.
    if (phase == Phase::Render || phase == Phase::Present || phase == Phase::Driver) notLoading_ += t - lapStart_;
    lapStart_ = t;
}

void FrameStatistics::idle() { lapStart_ = now(); }

void FrameStatistics::drew(int drawCalls, int triangles) {
    drawCalls_.add(static_cast<std::uint64_t>(std::max(0, drawCalls)));
    triangles_.add(static_cast<std::uint64_t>(std::max(0, triangles)));
}

void FrameStatistics::presented(float scale) {
    const Nanoseconds t = now();
    if (presents_++ == 0) firstPresent_ = t;
    lastPresent_ = t;
    scale = std::clamp(scale, 0.0f, 1.0f);
    // Kept as whole steps of 1/200: 0.75 is stored as 150, and 0.333 rounds to 67, which divides
    // back to 0.335.
    scales_.add(static_cast<std::uint64_t>(std::lround(double(scale) * scaleUnit)));
    leastScale_ = std::min(leastScale_, scale);
}

void FrameStatistics::endFrame() {
    lap(Phase::Other);
    Nanoseconds whole = 0;
    for (Nanoseconds t : thisFrame_) whole += t;
    // The driver's laps lie in the array too, so they come out of the sum here.
    whole -= spent(Phase::Driver);
    const auto add = [](Histogram& h, Nanoseconds t) {
        // A negative span would wrap to a huge unsigned value, so it counts as zero.
        h.add(static_cast<std::uint64_t>(std::max<Nanoseconds>(0, t)));
    };
    add(logic_, spent(Phase::Logic));
    add(physics_, spent(Phase::Physics));
    add(render_, spent(Phase::Render));
    add(frame_, whole);
    if (loadArrived_) {
        // The closing lap above left `lapStart_` at the frame's end. Requested at 100 ms and ended
        // at 350 ms, with 60 ms of drawing, presenting and driving between, a load took 190 ms.
        const Nanoseconds took = lapStart_ - requestedAt_ - (notLoading_ - notLoadingAtRequest_);
        loads_.push_back({pendingScene_, double(took) / nanosecondsPerMillisecond});
        loadPending_ = loadArrived_ = false;
    }
}

// Names are only appended, so an index kept in a Load stays valid.
int FrameStatistics::sceneIndex(std::string_view scene) {
    auto it = std::find(sceneNames_.begin(), sceneNames_.end(), scene);
    if (it != sceneNames_.end()) return static_cast<int>(it - sceneNames_.begin());
    sceneNames_.emplace_back(scene);
    return static_cast<int>(sceneNames_.size()) - 1;
}

void FrameStatistics::loadRequested(std::string_view scene) {
    loadPending_ = true;
    // A new request also undoes an arrival not yet closed by endFrame(), so the older load leaves
    // no line.
    loadArrived_ = false;
    pendingScene_ = sceneIndex(scene);
    requestedAt_ = now();
    notLoadingAtRequest_ = notLoading_;
}

void FrameStatistics::sceneStarted(std::string_view scene) {
    // A scene nobody asked for through a load (one built in code) has no load to end.
    if (loadPending_ && sceneNames_[static_cast<std::size_t>(pendingScene_)] == scene) loadArrived_ = true;
}

std::vector<std::string> FrameStatistics::lines(std::int64_t peakResidentBytes) const {
    std::vector<std::string> out = {phaseLine("logic", logic_), phaseLine("physics", physics_),
                                    phaseLine("render", render_), phaseLine("frame", frame_)};
    for (const Load& load : loads_)
        out.push_back("stats: load \"" + sceneNames_[static_cast<std::size_t>(load.scene)] + "\" " +
                      fixed(load.milliseconds, 1) + " ms");
    if (drawCalls_.count() > 0)
        out.push_back("stats: draws p99 " + std::to_string(drawCalls_.percentile(0.99)) + " triangles p99 " +
                      std::to_string(triangles_.percentile(0.99)));
    if (presents_ > 0) {
        const double seconds = double(lastPresent_ - firstPresent_) / 1e9;
        // The first present only opens the interval: 301 presents over 5 s give 300 frames and
        // 60.0 fps. A single present spans no time and reports 0.0 fps.
        const std::int64_t after = presents_ - 1;
        out.push_back("stats: presented " + std::to_string(after) + " frames in " + fixed(seconds, 2) + " s (" +
                      fixed(seconds > 0 ? double(after) / seconds : 0.0, 1) + " fps)");
        out.push_back("stats: scale p50 " + fixed(double(scales_.percentile(0.5)) / scaleUnit, 3) + " min " +
                      fixed(leastScale_, 3));
    }
    out.push_back("stats: peak rss " + fixed(double(peakResidentBytes) / bytesPerMegabyte, 1) + " MB");
    return out;
}

} // namespace nj

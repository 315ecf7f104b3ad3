// FrameStatistics: what each frame of a run cost and how long each scene load took (`--stats`),
// told in lines at the end of the run:
//   stats: logic p50 X ms p99 Y ms max Z ms      components, routines, animation, UI; then
//                                                 physics (fixed steps and their reports),
//                                                 render (the Render phase) and frame (all of it)
//   stats: load "NAME" X ms                       one a load, in order
//   stats: draws p99 N triangles p99 M            when frames were drawn
//   stats: presented N frames in S s (F fps)      when a display showed frames: those shown
//                                                 after the first, over the time from the first
//                                                 to the last, start-up and loads included
//   stats: scale p50 X min Y                      the 3D resolution they were drawn at, per
//                                                 window pixel along each side
//   stats: peak rss N MB
// Percentiles are over every frame of the run (Histogram), in fixed memory however long it is.
//
// Who calls what, once a frame while recording():
//   beginFrame()   the main loop, before the window's events
//   lap(phase)     Runtime::frame as each part of the frame ends; the main loop after present
//                  and around the driver (the autoplay)
//   idle()         the main loop after the frame cap's sleep, which is no part of the frame
//   drew(...)      the main loop, with the renderer's counts of the frame just drawn
//   presented(s)   the main loop, once the display showed the frame, with its 3D scale
//   endFrame()     the main loop, after everything else of the frame
// and loadRequested() / sceneStarted() from the scene manager and the runtime.
//
// A load takes from its request to the end of the new scene's first frame, less the drawing,
// presenting and driving of the frames between (the new scene's creation and its first frame's
// logic are in; the old scene's last drawing is not). The switch itself counts in its load and
// its frame, not in logic: one load would otherwise stand as the worst logic frame of a run.
// Nothing here runs unless a run asked for --stats: every caller tests recording() first, and
// without it reads no clock.
#pragma once

#include "engine/core/Histogram.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nj {

class FrameStatistics {
public:
    /// Where the time of a frame goes. Load is the scene switch at the end of a frame (told in
    /// its load line); Present the swap; Other the window's events and the loop itself. Driver
    /// is what plays the run in a player's place (the autoplay): no part of the game, it counts
    /// in neither the frame nor a load.
    enum class Phase { Logic, Physics, Render, Present, Load, Other, Driver };
    using Nanoseconds = std::int64_t;
    using ClockRead = Nanoseconds (*)();

    /// `clock` reads a monotonic time; the default is the steady clock.
    explicit FrameStatistics(ClockRead clock = nullptr);

    /// The statistics the frame reports to, or nullptr when the run records none.
    static FrameStatistics* recording() { return recording_; }
    /// While it lives, `stats` (which may be nullptr) is the one recording.
    class Recording {
    public:
        explicit Recording(FrameStatistics* stats) { recording_ = stats; }
        ~Recording() { recording_ = nullptr; }
        Recording(const Recording&) = delete;
        Recording& operator=(const Recording&) = delete;
    };

    void beginFrame();
    /// The time since the last lap (or beginFrame) went to `phase`.
    void lap(Phase phase);
    /// The time since the last lap was a wait between frames: it counts nowhere.
    void idle();
    /// What drawing the frame took, as the renderer counted it.
    void drew(int drawCalls, int triangles);
    /// The display showed the frame, its 3D drawn at `scale` (0..1) of the window's resolution.
    void presented(float scale);
    /// The rest of the frame goes to Other; the frame joins the percentiles.
    void endFrame();

    /// A load of `scene` was asked for; a later request before the switch replaces it.
    void loadRequested(std::string_view scene);
    /// `scene` runs its first frame now; its load ends with this frame.
    void sceneStarted(std::string_view scene);

    /// The lines above, with the peak resident memory given in bytes.
    std::vector<std::string> lines(std::int64_t peakResidentBytes) const;

private:
    static inline FrameStatistics* recording_ = nullptr;
    static constexpr int phaseCount = 7;

    struct Load {
        int scene; ///< index in sceneNames_
        double milliseconds;
    };

    Nanoseconds now() const { return clock_(); }
    Nanoseconds& spent(Phase phase) { return thisFrame_[static_cast<std::size_t>(phase)]; }
    int sceneIndex(std::string_view scene);

    ClockRead clock_;
    Nanoseconds lapStart_ = 0;
    std::array<Nanoseconds, phaseCount> thisFrame_{};
    Histogram logic_, physics_, render_, frame_, drawCalls_, triangles_;
    static constexpr double scaleUnit = 200; ///< scales are kept in 1/200ths: the ladder's eighths exactly
    Histogram scales_;
    float leastScale_ = 1;
    std::int64_t presents_ = 0;
    Nanoseconds firstPresent_ = 0, lastPresent_ = 0;

    Nanoseconds notLoading_ = 0; ///< the run's drawing, presenting and driving so far
    bool loadPending_ = false, loadArrived_ = false;
    int pendingScene_ = 0;
    Nanoseconds requestedAt_ = 0, notLoadingAtRequest_ = 0;
    std::vector<std::string> sceneNames_;
    std::vector<Load> loads_;
};

} // namespace nj

// AutoplayPlayer: plays the game the way a player does, by pressing its controls (`needlejump
// --autoplay centre|off|none`). Before each frame it looks at what is on screen and presses at
// most one control, through Input like a finger:
//   the daily reward's claim   when that panel is open
//   the promotion's close      when the cross-promotion banner covers the screen
//   next level                 on the win panel
//   restart                    on the fail panel
//   gas                        once per level, when the needle stands well inside the centre
//                              zone (centre) or the off-centre zone (off); never (none)
//   buying trucks              with buying on: in the garage, each truck not owned yet is shown
//                              and its unlock pressed (the garage refuses what the coins do not
//                              cover), then the highest truck owned is shown to play
//   tap to play, garage play   to get into the level
// After a press, and when a scene opens, it waits a moment before the next press, as a person
// would, so a panel button is not pressed twice while its scene load is under way. With a level
// count it ends the run after that many levels have played out (read from the game's log: the
// outcome, then where the truck ended); without a mode it only counts them. With `soak` it measures the run as it goes and reports at its end
// (SoakReport); a failed soak ends the run with status 1.
#pragma once

#include "engine/app/FrameDriver.h"
#include "tools/levels/GameBindings.h"
#include "tools/levels/OutcomeLog.h"
#include "tools/levels/SoakReport.h"

#include <memory>
#include <optional>
#include <span>
#include <string_view>

namespace nj {

class Button;
class Scene;

enum class AutoplayMode { Centre, OffCentre, Never };

/// "centre", "off", "none"; nothing for any other word.
std::optional<AutoplayMode> autoplayModeNamed(std::string_view name);

class AutoplayPlayer : public FrameDriver {
public:
    /// How far inside a zone the needle must stand for a press, as |z| bounds.
    static constexpr float centrePressLimit = 0.15f;                ///< |z| <= this
    static constexpr float offPressFrom = 0.35f, offPressTo = 0.6f; ///< this <= |z| <= that
    static constexpr double pressPause = 0.4;                       ///< seconds between presses

    /// `soak` needs a level count: the report comes after the last level.
    AutoplayPlayer(std::optional<AutoplayMode> mode, std::optional<long> levels, GameBindings game = {},
                   bool soak = false);

    /// Buys trucks with coins on each visit of the garage before playing (`--buy-unlocks`).
    void buyTrucks(bool on) { buyTrucks_ = on; }

    void beforeFrame() override;
    void afterFrame() override;
    bool finished() const override { return levels_ && outcomes_ >= *levels_ && endings_ >= *levels_; }
    int exitStatus() const override { return soak_ && !soak_->passed() ? 1 : 0; }
    long outcomes() const { return outcomes_; }

private:
    /// Presses the first control that is there to press; true when it pressed one.
    bool pressControl(Scene& scene);
    bool gasMoment(Scene& scene, std::span<Button* const> buttons) const;
    bool pressIfThere(Scene& scene, std::span<Button* const> buttons, std::string_view action);
    /// The next press of the garage visit's buying; false when there is none to make.
    bool pressToBuy(Scene& scene, std::span<Button* const> buttons);
    bool owned(int truck) const;

    std::optional<AutoplayMode> mode_;
    std::optional<long> levels_;
    GameBindings game_;
    OutcomeLog log_;
    long outcomes_ = 0;
    long endings_ = 0; ///< levels played out: their "truck ended" line came, or the scene was left
    std::unique_ptr<SoakReport> soak_;
    bool begun_ = false;
    bool gasPressed_ = false;   ///< in the level now running
    double nextPressAt_ = 0;    ///< real seconds
    long seenSwitches_ = 0;     ///< scene switches when the last frame began
    long measuredSwitches_ = 0; ///< scene switches the soak has seen

    bool buyTrucks_ = false;
    struct GarageVisit {
        int truck = 1;      ///< the next truck to look at; truck 0 is everyone's
        bool shown = false; ///< its card was pressed, its unlock is next
        bool done = false;
    } visit_;
};

} // namespace nj

// TimingOffer: on the win and fail panels, the game's offer of the TIMING screen to a player
// whose touches land late. A phone's touch and display lag make presses land some tens of ms
// behind the needle, a difficulty the player cannot see; level play notes how far from upright
// each counted touch press met the needle (notePress), and once the first few put the median
// over 40 ms late, the next win or fail panel says "Your presses land about N ms late: set
// TIMING?". The offer is made once: it stores "timingOffered" 1 as it shows, and SET TIMING
// (opening the calibration over the panel) or NOT NOW (closing it) are both final.
//
//   onEnable()  the panel shows: the offer's card comes up when it is due, else stays hidden.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Weak.h"

#include <optional>
#include <vector>

namespace nj {

class Text;

class TimingOffer : public Component {
public:
    static constexpr int pressesJudged = 5; ///< touch presses the median is taken over
    static constexpr int lateMs = 40;       ///< a median later than this makes the offer

    Weak<SceneObject> card;        ///< the offer: its line and its two buttons
    Weak<Text> message;            ///< "Your presses land about N ms late: set TIMING?"
    Weak<SceneObject> timingPanel; ///< the calibration screen SET TIMING opens

    /// A counted press by touch met the needle `msLate` ms after it stood upright (< 0: before).
    static void notePress(int msLate);
    /// How late the first presses land, ms, once there are enough of them; none before.
    static std::optional<int> medianLateMs();
    /// Forgets the presses noted (between tests).
    static void reset() { presses_.clear(); }

    void setTiming(); ///< `SetTiming`: opens the calibration
    void notNow();    ///< `NotNow`: closes the offer for good

    void onEnable() override;

    static void describe(TypeInfo<TimingOffer>& t);

private:
    static inline std::vector<int> presses_; ///< the first presses of this run, ms late
};

} // namespace nj

/*
 * Turns the lateness of a run's first touch presses into a single decision, made each time the
 * component is enabled. The presses sit in a static list shared by all instances, so the win and
 * fail panels judge the same ones, while the preference flag records that the offer has been made.
 */
#include "game/menus/TimingOffer.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/shell/SceneRefs.h"

#include <algorithm>
#include <string>

namespace nj {

namespace {

constexpr const char* offeredKey = "timingOffered"; ///< 1 once the offer was made

} // namespace

void TimingOffer::notePress(int msLate) {
    // Presses after the fifth are dropped, so the median stays fixed until reset().
    if (static_cast<int>(presses_.size()) < pressesJudged) presses_.push_back(msLate);
}

std::optional<int> TimingOffer::medianLateMs() {
    if (static_cast<int>(presses_.size()) < pressesJudged) return std::nullopt;
    std::vector<int> sorted = presses_;
    std::sort(sorted.begin(), sorted.end());
    // Five sorted values put the median at index 2: 20, 45, 50, 60, 90 give 50. Sorting a copy
    // leaves presses_ in order of arrival.
    return sorted[sorted.size() / 2];
}

void TimingOffer::onEnable() {
    const auto late = medianLateMs();
    // The empty case is tested before the dereference. The comparison is strict: a median of
    // exactly 40 ms makes no offer, 41 does.
    const bool due = late && *late > lateMs && Prefs::getInt(offeredKey, 0) != 1;
    show(card, due);
    if (!due) return;
    Prefs::setInt(offeredKey, 1);
    if (Text* line = message.get())
        line->text = "Your presses land about " + std::to_string(*late) + " ms late: set TIMING?";
    Log::info("timing offer: presses land about ", *late, " ms late");
}

void TimingOffer::setTiming() {
    SoundManager::PlaySound(NameOfSounds::ButtonClick, 1);
    show(card, false);
    show(timingPanel, true);
}

void TimingOffer::notNow() {
    SoundManager::PlaySound(NameOfSounds::ButtonClick, 1);
    show(card, false);
}

void TimingOffer::describe(TypeInfo<TimingOffer>& t) {
    t.field("card", &TimingOffer::card);
    t.field("message", &TimingOffer::message);
    t.field("timingPanel", &TimingOffer::timingPanel);
    t.action("SetTiming", &TimingOffer::setTiming);
    t.action("NotNow", &TimingOffer::notNow);
}

} // namespace nj

#include "tools/levels/AutoplayPlayer.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "tools/levels/ControlPress.h"
#include "tools/levels/NeedleZone.h"

#include <algorithm>
#include <cmath>

namespace nj {

std::optional<AutoplayMode> autoplayModeNamed(std::string_view name) {
    if (name == "centre") return AutoplayMode::Centre;
    if (name == "off") return AutoplayMode::OffCentre;
    if (name == "none") return AutoplayMode::Never;
    return std::nullopt;
}

AutoplayPlayer::AutoplayPlayer(std::optional<AutoplayMode> mode, std::optional<long> levels, GameBindings game,
                               bool soak)
    : mode_(mode), levels_(levels), game_(std::move(game)) {
    if (soak && levels_) soak_ = std::make_unique<SoakReport>(*levels_, game_);
}

void AutoplayPlayer::beforeFrame() {
    if (!begun_) {
        begun_ = true;
        if (soak_) soak_->begin();
    }
    Scene* scene = SceneManager::activeScene();
    if (!mode_ || !scene) return;
    // Real time, so a paused game still gets its presses.
    const double now = Time::unscaledTime() + Time::unscaledDeltaTime();
    // A reload may build the new scene where the old one was: count switches, not addresses.
    if (const long switches = SceneManager::sceneSwitches(); switches != seenSwitches_) {
        // Every way out of a level reloads the scene: a fresh level, a fresh gas press, and a
        // moment to look at the new screen first.
        seenSwitches_ = switches;
        endings_ = std::max(endings_, outcomes_); // a level left is over, said where it ended or not
        gasPressed_ = false;
        visit_ = {};
        nextPressAt_ = now + pressPause;
    }
    if (now < nextPressAt_) return;
    if (pressControl(*scene)) nextPressAt_ = now + pressPause;
}

bool AutoplayPlayer::pressControl(Scene& scene) {
    const std::vector<Button*> buttons = pressableButtons(scene);
    const auto press = [&](std::string_view action) { return pressIfThere(scene, buttons, action); };
    // The daily reward's panel and the promotion banner cover the screen when they open;
    // claiming the one and closing the other come first.
    if (press(game_.claimDaily) || press(game_.closePromotion)) return true;
    if (press(game_.nextLevel) || press(game_.restart)) return true;
    if (!gasPressed_ && gasMoment(scene, buttons) && press(game_.gas)) {
        gasPressed_ = true;
        return true;
    }
    if (pressToBuy(scene, buttons)) return true;
    return press(game_.tapToPlay) || press(game_.garagePlay);
}

bool AutoplayPlayer::gasMoment(Scene& scene, std::span<Button* const> buttons) const {
    // The gas button stands from set-up on; before the tap the needle rests at an end, where a
    // press is not counted. Wait for the swing.
    if (*mode_ == AutoplayMode::Never || controlPoint(scene, buttons, game_.tapToPlay)) return false;
    const auto z = needleZ(scene, game_.needle);
    if (!z) return false;
    const float size = std::abs(*z);
    return *mode_ == AutoplayMode::Centre ? size <= centrePressLimit : size >= offPressFrom && size <= offPressTo;
}

bool AutoplayPlayer::pressIfThere(Scene& scene, std::span<Button* const> buttons, std::string_view action) {
    const auto point = controlPoint(scene, buttons, action);
    if (!point) return false;
    pressAt(*point);
    Log::info("autoplay: pressing ", action, " at ", Time::time() + Time::deltaTime(), " s");
    return true;
}

bool AutoplayPlayer::pressToBuy(Scene& scene, std::span<Button* const> buttons) {
    // Only on the garage: its play or unlock button is in reach there and nowhere else.
    if (!buyTrucks_ || visit_.done ||
        (!controlPoint(scene, buttons, game_.garagePlay) && !controlPoint(scene, buttons, game_.unlockTruck)))
        return false;
    for (;; visit_.shown = false, ++visit_.truck) {
        const auto card = controlPoint(scene, game_.showTruck, visit_.truck);
        if (!card) break; // past the last truck
        if (owned(visit_.truck)) continue;
        if (!visit_.shown) {
            pressAt(*card);
            Log::info("autoplay: pressing ", game_.showTruck, " ", visit_.truck, " at ", Time::time(), " s");
            visit_.shown = true;
            return true;
        }
        if (pressIfThere(scene, buttons, game_.unlockTruck)) {
            visit_.shown = false;
            ++visit_.truck;
            return true;
        }
    }
    // A locked truck on show has no play button: show the best one owned.
    visit_.done = true;
    for (int truck = visit_.truck - 1; truck >= 0; --truck) {
        if (!owned(truck)) continue;
        const auto card = controlPoint(scene, game_.showTruck, truck);
        if (!card) continue;
        pressAt(*card);
        Log::info("autoplay: pressing ", game_.showTruck, " ", truck, " at ", Time::time(), " s");
        return true;
    }
    return false;
}

bool AutoplayPlayer::owned(int truck) const {
    return truck == 0 || Prefs::getInt(game_.truckUnlocked + std::to_string(truck), 0) == 1;
}

void AutoplayPlayer::afterFrame() {
    for (const LevelOutcome& o : log_.take()) {
        ++outcomes_;
        if (levels_) Log::info("autoplay: level outcome ", outcomes_, " of ", *levels_, ": ", o.describe());
        if (soak_) soak_->levelDecided(o);
    }
    endings_ += long(log_.takeEnded().size());
    if (!soak_) return;
    // The switch came at the end of the frame: the new scene is built and started, not yet run.
    if (const long switches = SceneManager::sceneSwitches(); switches != measuredSwitches_) {
        measuredSwitches_ = switches;
        if (const Scene* scene = SceneManager::activeScene()) soak_->sceneOpened(*scene);
    }
    if (finished()) soak_->finish();
}

} // namespace nj

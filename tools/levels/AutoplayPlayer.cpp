#include "tools/levels/AutoplayPlayer.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "tools/levels/ControlPress.h"
#include "tools/levels/NeedleZone.h"

#include <cmath>

namespace nj {

std::optional<AutoplayMode> autoplayModeNamed(std::string_view name) {
    if (name == "centre") return AutoplayMode::Centre;
    if (name == "off") return AutoplayMode::OffCentre;
    if (name == "none") return AutoplayMode::Never;
    return std::nullopt;
}

AutoplayPlayer::AutoplayPlayer(std::optional<AutoplayMode> mode, std::optional<long> levels, GameBindings game)
    : mode_(mode), levels_(levels), game_(std::move(game)) {}

void AutoplayPlayer::beforeFrame() {
    Scene* scene = SceneManager::activeScene();
    if (!mode_ || !scene) return;
    // Real time, so a paused game still gets its presses.
    const double now = Time::unscaledTime() + Time::unscaledDeltaTime();
    if (scene != lastScene_) {
        // Every way out of a level reloads the scene: a fresh level, a fresh gas press, and a
        // moment to look at the new screen first.
        lastScene_ = scene;
        gasPressed_ = false;
        visit_ = {};
        nextPressAt_ = now + pressPause;
    }
    if (now < nextPressAt_) return;
    if (pressControl(*scene)) nextPressAt_ = now + pressPause;
}

bool AutoplayPlayer::pressControl(Scene& scene) {
    // The daily reward's panel covers the menu when it opens; claiming it comes first.
    if (pressIfThere(scene, game_.claimDaily)) return true;
    if (pressIfThere(scene, game_.nextLevel) || pressIfThere(scene, game_.restart)) return true;
    if (!gasPressed_ && gasMoment(scene) && pressIfThere(scene, game_.gas)) {
        gasPressed_ = true;
        return true;
    }
    if (pressToBuy(scene)) return true;
    return pressIfThere(scene, game_.tapToPlay) || pressIfThere(scene, game_.garagePlay);
}

bool AutoplayPlayer::gasMoment(Scene& scene) const {
    // The gas button stands from set-up on; before the tap the needle rests in the centre, and
    // a press then would launch a truck that has not started rolling. Wait for the swing.
    if (*mode_ == AutoplayMode::Never || controlPoint(scene, game_.tapToPlay)) return false;
    const auto z = needleZ(scene, game_.needle);
    if (!z) return false;
    const float size = std::abs(*z);
    return *mode_ == AutoplayMode::Centre ? size <= centrePressLimit : size >= offPressFrom && size <= offPressTo;
}

bool AutoplayPlayer::pressIfThere(Scene& scene, std::string_view action) {
    const auto point = controlPoint(scene, action);
    if (!point) return false;
    pressAt(*point);
    Log::info("autoplay: pressing ", action, " at ", Time::time() + Time::deltaTime(), " s");
    return true;
}

bool AutoplayPlayer::pressToBuy(Scene& scene) {
    // Only on the garage: its play or unlock button is in reach there and nowhere else.
    if (!buyTrucks_ || visit_.done ||
        (!controlPoint(scene, game_.garagePlay) && !controlPoint(scene, game_.unlockTruck)))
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
        if (pressIfThere(scene, game_.unlockTruck)) {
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
    }
}

} // namespace nj

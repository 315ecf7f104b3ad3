#include "tools/levels/LevelRunner.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneReader.h"
#include "tools/levels/ControlPress.h"
#include "tools/levels/NeedleZone.h"

#include <chrono>
#include <cmath>

namespace nj {
namespace {

constexpr unsigned long long runSeed = 1; // the seed of a headless game run

/// How many entries a field of a component holds, through the type's own description.
int fieldLength(const Component& c, const ComponentType& type, std::string_view field) {
    const auto f = type.fields.find(field);
    if (f == type.fields.end()) return 0;
    const nlohmann::json value = f->second.write(c);
    return value.is_array() ? int(value.size()) : 0;
}

} // namespace

LevelRunner::LevelRunner(int fps, GameBindings game) : fps_(fps), game_(std::move(game)) {
    AudioDevice::keepSilent();
    Log::setStderr(false);
    reader_ = std::make_shared<SceneReader>();
    SceneManager::setSource(reader_);
    SceneManager::setDeterministicLoads(true);
    platform_.network.set(false); // no adverts: a run plays, it does not watch
}

LevelRunner::~LevelRunner() {
    Runtime::reset();
    SceneManager::setSource(nullptr);
    Log::setStderr(true);
}

std::vector<std::string> LevelRunner::gameScenes() const {
    const auto& order = reader_->buildOrder();
    return order.size() > 1 ? std::vector<std::string>(order.begin() + 1, order.end()) : std::vector<std::string>{};
}

LevelRunResult LevelRunner::run(const LevelRunPlan& plan) {
    LevelRunResult result;
    Runtime::reset();
    Random::seed(runSeed);
    PreferenceStore store; // in memory
    store.setInt("restartPrefs", 1);
    store.setInt("level", plan.level);
    store.setInt("selectedPlayer", plan.truck);
    store.setString("_timer", "Standby"); // a claim just made: the daily reward stays closed
    Prefs::use(&store);
    OutcomeLog outcomes;

    const float step = 1.0f / float(fps_);
    const long tapDeadline = std::lround(longestWaitForTap * fps_);
    const long levelFrames = std::lround(longestLevel * fps_);
    std::optional<long> tapFrame;
    if (!SceneManager::openNow(plan.scene)) result.error = "the scene could not be opened";
    for (long frame = 0; result.error.empty(); ++frame) {
        Scene* scene = SceneManager::activeScene();
        if (!scene) {
            result.error = "the scene is gone";
            break;
        }
        if (!tapFrame) {
            if (const auto tap = controlPoint(*scene, game_.tapToPlay)) {
                pressAt(*tap);
                tapFrame = frame;
            } else if (frame >= tapDeadline) {
                result.error = "no tap to play within " + std::to_string(int(longestWaitForTap)) + " s";
                break;
            }
        } else if (plan.gasAfter && frame == *tapFrame + *plan.gasAfter) {
            const auto gas = controlPoint(*scene, game_.gas);
            if (!gas) {
                result.error = "no gas control to press " + std::to_string(*plan.gasAfter) + " frames after the tap";
                break;
            }
            pressAt(*gas);
        }
        const auto began = std::chrono::steady_clock::now();
        Runtime::frame(step);
        if (plan.timeFrames && tapFrame)
            result.frameSeconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
        if (!tapFrame) continue;
        if (frame == *tapFrame) readSize(result);
        if (auto logged = outcomes.take(); !logged.empty()) {
            result.outcome = logged.front();
            break;
        }
        if (plan.stopAfterTap) break;
        if (plan.recordNeedle) {
            const auto z = needleZ(*scene, game_.needle);
            result.needle.push_back(z ? *z : NAN);
        }
        if (frame - *tapFrame >= levelFrames) {
            result.error = "no outcome within " + std::to_string(int(longestLevel)) + " s of the tap";
            break;
        }
    }
    result.playedSeconds = Time::time() + Time::deltaTime();
    if (result.error.empty() && !plan.stopAfterTap && !result.outcome) result.error = "no outcome";
    if (!result.error.empty()) {
        if (const std::string why = outcomes.firstError(); !why.empty()) result.error += " (" + why + ")";
    }
    Runtime::reset();
    Prefs::use(nullptr);
    return result;
}

void LevelRunner::readSize(LevelRunResult& result) const {
    const Scene* scene = SceneManager::activeScene();
    if (!scene) return;
    for (const Component* c : scene->findComponents<Component>(true)) {
        const ComponentType* type = TypeRegistry::get().typeOf(*c);
        if (!type || type->name != game_.levelPlay) continue;
        result.levels = fieldLength(*c, *type, "Levels");
        result.trucks = fieldLength(*c, *type, "PlayerCar");
        return;
    }
}

} // namespace nj

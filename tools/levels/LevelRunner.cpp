/*
 * Drives the game frame by frame without display or sound and turns its log into a result for one
 * level and truck. play() holds the whole sequence: fill an in-memory store, open the scene, tap,
 * maybe press the gas, then watch the log for an outcome. run() calls it once. runPresses() calls
 * it with a list of press frames, so that one unpressed run forks a copy at each, and the copies'
 * results come back as text through encodeBranch() and decodeBranch(). The runtime and the
 * preference store in use are process-wide, so play() resets and releases them around each run.
 */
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
#include "game/shell/StraightIntoPlay.h"
#include "game/shell/ThemeProgress.h"
#include "game/shell/Trucks.h"
#include "tools/levels/ControlPress.h"
#include "tools/levels/NeedleZone.h"
#include "tools/levels/ProcessBranch.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace nj {
namespace {

// The same seed goes in before each run, which is one of the things that lets a forked copy and a
// fresh run reach the same frames.
constexpr unsigned long long runSeed = 1; // the seed of a headless game run

/// How many entries a field of a component holds, through the type's own description.
int fieldLength(const Component& c, const ComponentType& type, std::string_view field) {
    const auto f = type.fields.find(field);
    if (f == type.fields.end()) return 0;
    const nlohmann::json value = f->second.write(c);
    return value.is_array() ? int(value.size()) : 0;
}

// A branch's result crosses back as three lines: the error, where the truck ended (metres past
// the finish, or empty), the outcome.
std::string encodeBranch(const LevelRunResult& r) {
    // describe() leaves the distance out, so it travels on its own line. 17 significant digits
    // bring a double back exactly, and the longest such text (24 characters) fits the buffer.
    std::string past;
    if (r.outcome && r.outcome->metresPastFinish) {
        char text[32];
        std::snprintf(text, sizeof text, "%.17g", *r.outcome->metresPastFinish);
        past = text;
    }
    return r.error + '\n' + past + '\n' + (r.outcome ? r.outcome->describe() : std::string());
}

// Only these three lines cross over, so the other fields of a branch's result, such as levels,
// needle and playedSeconds, keep their defaults.
LevelRunResult decodeBranch(const std::optional<std::string>& text) {
    LevelRunResult r;
    if (!text) {
        r.error = "the run's process stopped";
        return r;
    }
    std::istringstream in(*text);
    std::string past, outcome;
    std::getline(in, r.error);
    std::getline(in, past);
    std::getline(in, outcome);
    // parseOutcome() looks for the log's prefix, which describe() does not write, so it is put
    // back here. An empty third line leaves only the prefix, which parses to no outcome.
    r.outcome = parseOutcome("level outcome: " + outcome);
    if (r.outcome && !past.empty()) r.outcome->metresPastFinish = std::stod(past);
    return r;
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

std::string LevelRunner::splashScene() const {
    const auto& order = reader_->buildOrder();
    return order.empty() ? std::string() : order.front();
}

std::vector<std::string> LevelRunner::gameScenes() const {
    const auto& order = reader_->buildOrder();
    // The size test keeps begin() + 1 from stepping past the end of an empty order.
    return order.size() > 1 ? std::vector<std::string>(order.begin() + 1, order.end()) : std::vector<std::string>{};
}

LevelRunResult LevelRunner::run(const LevelRunPlan& plan) { return play(plan, {}, nullptr); }

std::vector<LevelRunResult> LevelRunner::runPresses(const LevelRunPlan& plan, const std::vector<int>& gasAfter) {
    std::vector<int> frames = gasAfter;
    // play() walks the press frames with one index that only moves forward, so they must ascend. A
    // duplicate would wait for a frame already gone by and block those after it. The frames must
    // also be at least 1, because the tap's own frame never splits.
    std::sort(frames.begin(), frames.end());
    frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
    std::vector<std::optional<LevelRunResult>> branched(frames.size());
    LevelRunPlan trunk = plan;
    trunk.gasAfter.reset();
    trunk.recordNeedle = trunk.timeFrames = false;
    const LevelRunResult trunkResult = play(trunk, frames, &branched);
    std::vector<LevelRunResult> out;
    // Results follow the caller's order, duplicates included: for {40, 10, 40} the frames are {10,
    // 40} and the loop reads slots 1, 0, 1.
    for (int after : gasAfter) {
        const std::size_t i = std::size_t(std::lower_bound(frames.begin(), frames.end(), after) - frames.begin());
        if (branched[i]) {
            out.push_back(*branched[i]);
        } else if (!trunkResult.error.empty()) {
            out.push_back(trunkResult); // the run never got to the press
        } else {                        // no copy of the process could be made: play it from the start
            // A slot is also empty when the unpressed run reached its outcome before this press;
            // the fresh run then settles it.
            LevelRunPlan single = plan;
            single.gasAfter = after;
            out.push_back(play(single, {}, nullptr));
        }
    }
    return out;
}

LevelRunResult LevelRunner::play(LevelRunPlan plan, std::vector<int> branches,
                                 std::vector<std::optional<LevelRunResult>>* branched) {
    LevelRunResult result;
    std::size_t nextBranch = 0;
    int reportTo = -1; // in a branch: the pipe its result goes back through
    Runtime::reset();
    Random::seed(runSeed);
    PreferenceStore store; // in memory
    // These entries stand in for what a restart would have saved. They must be in place before the
    // scene opens, as the scene reads them from the store in use.
    store.setInt(StraightIntoPlay::key, 1);
    store.setInt(ThemeProgress::levelKey, plan.level);
    store.setInt(Trucks::selectedKey, plan.truck);
    store.setInt(game_.truckUnlocked + std::to_string(plan.truck), 1);
    store.setString("_timer", "Standby"); // a claim just made: the daily reward stays closed
    Prefs::use(&store);
    OutcomeLog outcomes;

    const float step = 1.0f / float(fps_);
    // Limits are counted in frames, so they measure game time and not wall time: at 60 fps the tap
    // may take 1800 frames and the level 3600.
    const long tapDeadline = std::lround(longestWaitForTap * fps_);
    const long levelFrames = std::lround(longestLevel * fps_);
    std::optional<long> tapFrame;
    long outcomeFrame = 0;
    if (!SceneManager::openNow(plan.scene)) result.error = "the scene could not be opened";
    for (long frame = 0; result.error.empty(); ++frame) {
        Scene* scene = SceneManager::activeScene();
        if (!scene) {
            result.error = "the scene is gone";
            break;
        }
        // Until the tap exists only this arm runs. The control is looked for before the deadline
        // is tested, so one that shows up on the deadline frame is still used.
        if (!tapFrame) {
            if (const auto tap = controlPoint(*scene, game_.tapToPlay)) {
                pressAt(*tap);
                tapFrame = frame;
            } else if (frame >= tapDeadline) {
                result.error = "no tap to play within " + std::to_string(int(longestWaitForTap)) + " s";
                break;
            }
        } else if (nextBranch < branches.size() && frame == *tapFrame + branches[nextBranch]) {
            if (auto branch = ProcessBranch::split()) {
                if (branch->inCopy()) { // this copy presses here and plays on
                    // The copy takes this frame as its gas frame, so the press below happens in
                    // this same pass. The frame is read from the list before the list is cleared;
                    // clearing it stops further splits and lets the "no outcome" check at the end
                    // apply to the copy.
                    reportTo = branch->pipe();
                    plan.gasAfter = branches[nextBranch];
                    branches.clear();
                } else { // the original plays this frame on without the press
                    (*branched)[nextBranch] = decodeBranch(branch->collect());
                    if (++nextBranch == branches.size()) break; // every press is played
                }
            } else if (++nextBranch == branches.size()) {
                break;
            }
        }
        // The press is queued before Runtime::frame(), so the frame counted here is the one that
        // carries it. With 0 it shares the tap's frame.
        if (tapFrame && plan.gasAfter && frame == *tapFrame + *plan.gasAfter) {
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
            result.frameSeconds.push_back(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
        if (!tapFrame) continue;
        // Read after the tap's frame has run and before stopAfterTap can end the loop, so a plan
        // that only wants the size still gets it.
        if (frame == *tapFrame) readSize(result);
        // Only the first outcome counts; later ones stay in the log reader.
        if (!result.outcome)
            if (auto logged = outcomes.take(); !logged.empty()) {
                result.outcome = logged.front();
                outcomeFrame = frame;
            }
        if (result.outcome) {
            // A weak launch plays on until the game says where the truck ended.
            if (const auto ended = outcomes.takeEnded(); !ended.empty())
                result.outcome->metresPastFinish = ended.front();
            // A win or another kind of loss ends here at once, with the distance if it was logged
            // by this frame. A weak launch waits for the distance, but no longer than
            // longestEnding: 600 frames at 60 fps.
            if (!result.outcome->weakLaunch() || result.outcome->metresPastFinish ||
                frame - outcomeFrame >= longestEnding * fps_)
                break;
            continue;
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
    // A run with a branch list stops after its last split without an outcome, which is no failure;
    // the list is still filled there and empty in a copy or a single run.
    if (result.error.empty() && !plan.stopAfterTap && !result.outcome && branches.empty()) result.error = "no outcome";
    if (!result.error.empty()) {
        // The first error the game logged is often the cause, so it is added in brackets.
        if (const std::string why = outcomes.firstError(); !why.empty()) result.error += " (" + why + ")";
    }
    // Never returns in a copy, so the copy does not carry on into the caller's code. The original
    // still holds -1 and passes by.
    if (reportTo >= 0) ProcessBranch::report(reportTo, encodeBranch(result)); // ends this copy
    Runtime::reset();
    // The store is a local of this call, so Prefs must let go of it before it is destroyed.
    Prefs::use(nullptr);
    return result;
}

void LevelRunner::readSize(LevelRunResult& result) const {
    const Scene* scene = SceneManager::activeScene();
    if (!scene) return;
    // The first component of the level play type decides, on an inactive object too. If none is
    // found, both counts stay 0.
    for (const Component* c : scene->findComponents<Component>(true)) {
        const ComponentType* type = TypeRegistry::get().typeOf(*c);
        if (!type || type->name != game_.levelPlay) continue;
        result.levels = fieldLength(*c, *type, "levels");
        result.trucks = fieldLength(*c, *type, "PlayerCar");
        return;
    }
}

} // namespace nj

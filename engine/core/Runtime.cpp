/*
 * Steps the active scene and the persistent scene through one frame, marking laps between the
 * stages when frame statistics are being recorded. Without an active scene the persistent objects
 * still get their callbacks, while the hooks are skipped. The scene switch comes last, because the
 * frame holds one scene pointer from start to finish.
 */
#include "engine/core/Runtime.h"

#include "engine/core/Application.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/FrameStatistics.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace nj {

void Runtime::frame(float realDelta) {
    // A guard, so that the flag is cleared even when a callback throws out of the frame.
    struct InFrame {
        InFrame() { inFrame_ = true; }
        ~InFrame() { inFrame_ = false; }
    } inFrame;
    using Phase = FrameStatistics::Phase;
    FrameStatistics* const stats = FrameStatistics::recording();
    const auto lap = [stats](Phase phase) {
        if (stats) stats->lap(phase);
    };
    lap(Phase::Other); // what the loop did before the frame (window events, the autoplay)
    Time::beginFrame(realDelta);
    Scene* scene = SceneManager::activeScene();
    if (scene && SceneManager::takeFreshScene()) {
        Log::info("scene \"", scene->name(), "\": first frame at ", Time::time(), " s");
        if (stats) stats->sceneStarted(scene->name());
    }
    Scene& persistent = SceneManager::persistentScene();
    if (scene) {
        FrameHooks::run(FramePhase::Input, *scene);
        FrameHooks::run(FramePhase::Services, *scene);
    }
    const int steps = Time::takeFixedSteps();
    for (int i = 0; i < steps; ++i) {
        if (scene) scene->fixedUpdate();
        persistent.fixedUpdate();
        lap(Phase::Logic);
        if (scene) FrameHooks::run(FramePhase::FixedStep, *scene);
        lap(Phase::Physics);
    }
    // Before update(), so a component enabled during the fixed steps gets start() and its first
    // update() in this same frame.
    if (scene) scene->startPending();
    persistent.startPending();
    if (scene) scene->update();
    persistent.update();
    RoutineScheduler::get().resumeReady();
    if (scene) scene->lateUpdate();
    persistent.lateUpdate();
    if (scene) {
        FrameHooks::run(FramePhase::Animation, *scene);
        lap(Phase::Logic);
        FrameHooks::run(FramePhase::Render, *scene);
        lap(Phase::Render);
        // After rendering, so objects destroyed during this frame's callbacks are still there for
        // animation and drawing.
        scene->flushDestroyed();
    }
    persistent.flushDestroyed();
    if (scene) FrameHooks::run(FramePhase::EndFrame, *scene);
    Input::endFrame();
    lap(Phase::Logic);
    inFrame_ = false; // the switch itself happens between frames
    SceneManager::switchIfRequested();
    lap(Phase::Load);
}

void Runtime::reset() {
    SceneManager::reset();
    RoutineScheduler::get().clear();
    Time::reset();
    Input::reset();
    Application::reset();
}

} // namespace nj

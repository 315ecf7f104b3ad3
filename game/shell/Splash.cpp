#include "game/shell/Splash.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/shell/ThemeProgress.h"

void Splash::start() {
    nj::Log::info("Splash: showing for 2 s");
    // The theme played last opens at its stored level; its scene builds while the splash shows.
    nj::SceneManager::buildAhead(nextScene());
    startRoutine(Wait(2));
}

const char* Splash::nextScene() { return nj::ThemeProgress::sceneOf(nj::ThemeProgress::current()); }

nj::Routine Splash::Wait(float t) {
    co_await nj::waitSeconds(t);
    const char* next = nextScene();
    nj::Log::info("Splash: loading \"", next, "\" at ", nj::Time::time(), " s");
    nj::SceneManager::loadSceneAsync(next);
}

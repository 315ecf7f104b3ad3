/*
 * Hands the same build index to the background build and to the later load: start() and Wait()
 * each call nextScene(), and the two agree while the active scene is unchanged.
 */
#include "game/shell/Splash.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

void Splash::start() {
    nj::Log::info("Splash: showing for 2 s");
    nj::SceneManager::buildAhead(nextScene());
    startRoutine(Wait(2));
}

int Splash::nextScene() { return nj::SceneManager::activeSceneBuildIndex() + 1; }

nj::Routine Splash::Wait(float t) {
    co_await nj::waitSeconds(t);
    const int next = nextScene();
    nj::Log::info("Splash: loading build index ", next, " at ", nj::Time::time(), " s");
    nj::SceneManager::loadSceneAsync(next);
}

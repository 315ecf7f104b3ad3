// A shipped game scene as a returning player finds it: an in-memory store in which today's daily
// reward is already claimed (so the garage, not the reward board, is the screen on top), scripted
// services, the scene reader over content/, and timed input through the UI. Header only: the
// game's scene tests use it.
#pragma once

#include "engine/core/Application.h"
#include "engine/platform/ScriptedPlatform.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneReader.h"
#include "game/menus/PlayersUnlockController.h"
#include "tests/support/DailyRewardClaimed.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/ScriptRun.h"

#include <memory>
#include <string>

namespace nj::test {

class GameSceneFixture : public SceneFixture {
protected:
    GameSceneFixture() {
        Prefs::use(&store);
        storeDailyRewardClaimedToday(store, services.clock);
        PlayersUnlockController::Try = false; // a trial of an earlier test would reset the truck
        SceneManager::setSource(std::make_shared<SceneReader>());
    }
    ~GameSceneFixture() override {
        PlayersUnlockController::Try = false;
        Application::reset();
        Prefs::use(nullptr);
    }
    /// Opens a game scene and runs its first second: the garage lifts the loading panel once its
    /// trucks stand.
    void open(const char* sceneName) {
        ASSERT_TRUE(SceneManager::openNow(sceneName));
        simulate(1.0);
    }
    /// Plays `text` (InputScript lines) for `seconds` of frames.
    void play(const std::string& text, double seconds) {
        runScript(text, seconds, [this] { step(); });
    }

    PreferenceStore store;
    ScriptedPlatform services;
};

} // namespace nj::test

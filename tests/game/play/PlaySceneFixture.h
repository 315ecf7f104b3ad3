// A play scene in miniature, as a game scene has it once the garage has handed over: the menu's
// play screen and panels, a theme's ten levels (the sky switches half way) each with a spawn
// point facing +x, three floating trucks (no gravity, no wheels: only the pushes move them),
// the three virtual cameras, two sceneries, eight finish fires and the level-play object. The
// scene is written into a content root of its own, so the panel buttons' reloads really load it;
// build index 0 is an empty scene named "Start".
//
//   GameManager& gm = play();   // first frame, then level play woken as the garage does it
//   gm.tapToPlay();
//   pressAt(0.0f);              // the gas with the needle's rotation z at 0
#pragma once

#include "engine/core/Log.h"
#include "engine/platform/ScriptedPlatform.h"
#include "engine/prefs/Prefs.h"
#include "game/play/GameManager.h"
#include "tests/support/SceneFixture.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace nj::test {

class PlaySceneFixture : public SceneFixture {
public:
    static constexpr int levelCount = ThemeProgress::levelsPerTheme;
    static constexpr int truckCount = 3;
    static constexpr float truckMass = 6000;                     ///< kg: 12 impulses of 5000 N s give +10 m/s
    static float levelSpeed(int level) { return 50.0f + level; } ///< a level's pushSpeed, m/s² a push
    /// The "levels" field of the ten levels; level i's needle speed is `needleSpeed(i)`. A test's
    /// own "levels" among play()'s fields takes its place.
    static std::string levelsField(const std::function<float(int)>& needleSpeed = [](int) { return 1.0f; });

protected:
    PlaySceneFixture();
    ~PlaySceneFixture() override;

    /// Loads the play scene with `gameManagerFields` added to the GameManager's, runs its first
    /// frame, wakes level play and runs its first frame.
    GameManager& play(const std::string& gameManagerFields = "");
    /// The two halves of play(): the scene's first frame, then level play woken.
    void openScene(const std::string& gameManagerFields = "");
    GameManager& wake();
    GameManager& gm() const { return *GameManager::instance; }

    /// An object by its path from a root ("Canvas/Win/Double"), active or not.
    SceneObject& find(const std::string& path) const;
    bool shown(const std::string& path) const { return find(path).activeSelf(); }
    SceneObject& truck(int i) const { return find("Trucks/Truck" + std::to_string(i)); }
    /// Sets the needle's world rotation to a turn about z whose quaternion z is `z`, then presses
    /// the gas button.
    void pressAt(float z);
    /// The truck's trigger handler meeting a trigger tagged `tag` (the physics step's report).
    void enterTrigger(int truckIndex, const std::string& tag);
    /// Every "level outcome: ..." line logged so far.
    std::vector<std::string> outcomeLines() const;
    /// Every line logged so far that starts with `prefix`.
    std::vector<std::string> linesStarting(std::string_view prefix) const;
    const std::vector<std::string>& logLines() const { return log_; }

    /// Starts again from an empty preference store (a case of a table).
    void freshStore();

    std::unique_ptr<PreferenceStore> store;
    ScriptedPlatform services;

private:
    std::filesystem::path root_;
    int sink_ = 0;
    std::vector<std::string> log_;
};

} // namespace nj::test

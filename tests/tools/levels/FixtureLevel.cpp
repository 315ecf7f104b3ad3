/*
 * Stands in for a playable level so that tools driving the game can be tested on a small scene
 * written to a temporary directory. A tap starts the pin swinging and a countdown; a boost reads
 * the pin's rotation and decides the level, unless the time runs out first. The result goes to the
 * log as an outcome line, with a line on where the truck ended. The flags swinging_ and decided_
 * link the buttons, the frame update and the routines, and let a level be decided once.
 */
#include "tests/tools/levels/FixtureLevel.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace nj::test {

// The scene text and fixtureBindings() refer to these names as strings, so a rename here has to be
// made there too. The key "levels" fills sweepSpeeds, one speed per level.
void FixtureLevel::describe(TypeInfo<FixtureLevel>& t) {
    t.field("levels", &FixtureLevel::sweepSpeeds);
    t.field("PlayerCar", &FixtureLevel::PlayerCar);
    t.field("offCentreWins", &FixtureLevel::offCentreWins);
    t.field("weakEndsPast", &FixtureLevel::weakEndsPast);
    t.field("countTimer", &FixtureLevel::countTimer);
    t.action("TaptoPlay", &FixtureLevel::TaptoPlay);
    t.action("TruckBoost", &FixtureLevel::TruckBoost);
    t.action("ClaimDaily", &FixtureLevel::ClaimDaily);
}

void FixtureLevel::TaptoPlay() {
    object().scene()->find("Canvas/TapToPlay")->setActive(false);
    swinging_ = true;
    startRoutine(countDown());
}

// Presses before the tap or after the decision do nothing. An outer press leaves the pin swinging,
// so the player can try again. As z is sin(angle / 2), the win limit of 0.25 is about 29° either
// side of the centre, and 0.7 is about 89°. Between the two the launch loses, unless the level is
// listed in offCentreWins.
void FixtureLevel::TruckBoost() {
    if (decided_ || !swinging_) return;
    const float z = object().scene()->find("pin")->transform().rotation().z;
    if (std::abs(z) >= 0.7f) return; // outer: ignored
    swinging_ = false;
    // Set before winLater() waits its second, so a countdown ending meanwhile cannot report a loss
    // as well.
    decided_ = true;
    const int level = Prefs::getInt("level");
    const bool broken = std::find(offCentreWins.begin(), offCentreWins.end(), level) != offCentreWins.end();
    if (std::abs(z) <= 0.25f || broken)
        startRoutine(winLater());
    else
        report("lost (off-centre)");
}

void FixtureLevel::ClaimDaily() {
    object().scene()->find("Canvas/DailyReward")->setActive(false);
    Log::info("fixture: daily reward claimed");
}

void FixtureLevel::update() {
    if (!swinging_) return;
    swingTime_ += Time::deltaTime();
    // Levels past the end of the list swing at the last speed.
    const int level = std::clamp(Prefs::getInt("level"), 0, int(sweepSpeeds.size()) - 1);
    // Triangle wave over 400° of travel a cycle: 0 → 100 → 0 → −100 → 0.
    const double phase = std::fmod(swingTime_ * sweepSpeeds[std::size_t(level)] / 400.0, 1.0);
    // At 200° a second a cycle takes 2 s: phase 0.25 comes at 0.5 s with the pin at 100°, phase
    // 0.5 at 1 s with 0°, and phase 0.75 at 1.5 s with -100°.
    const double angle = 100.0 * (phase < 0.25 ? 4 * phase : phase < 0.75 ? 2 - 4 * phase : 4 * phase - 4);
    object().scene()->find("pin")->transform().setLocalEulerAngles({0, 0, float(angle)});
}

// Nothing cancels this routine after a boost; it wakes anyway and finds decided_ set.
Routine FixtureLevel::countDown() {
    co_await waitSeconds(countTimer);
    if (!decided_) {
        decided_ = true;
        report("lost (time out)");
    }
}

Routine FixtureLevel::winLater() {
    co_await waitSeconds(1);
    report("won");
}

// The outcome line is logged at once, but for an off-centre loss the distance line follows a
// second later. A level in weakEndsPast ends past the finish and still counts as lost.
void FixtureLevel::report(const std::string& result) {
    const int level = Prefs::getInt("level");
    Log::info("level outcome: ", SceneManager::activeSceneName(), " level ", level, " truck ",
              Prefs::getInt("selectedPlayer"), " ", result);
    const bool past = std::find(weakEndsPast.begin(), weakEndsPast.end(), level) != weakEndsPast.end();
    if (result == "won")
        Log::info("truck ended 0.5 m past the finish");
    else if (result != "lost (off-centre)")
        Log::info("truck ended 30.0 m before the finish");
    else // the weak launch plays out first, as the game's does
        startRoutine(endLater(past ? "truck ended 6.0 m past the finish" : "truck ended 12.5 m before the finish"));
}

// The text is taken by value because the routine outlives the caller's temporary string; a
// reference would dangle after the wait.
Routine FixtureLevel::endLater(std::string line) {
    co_await waitSeconds(1);
    Log::info(line);
}

// The text in levelFields is pasted in as the members of a JSON object, for example "levels":
// [200], without the outer braces. Each stream is a temporary that closes at the end of its
// statement, so the files are complete before the roots change.
FixtureContent::FixtureContent(const std::string& levelFields, bool dailyPanel) {
    TypeRegistry::get().add<FixtureLevel>("FixtureLevel"); // a no-op after the first fixture
    std::filesystem::create_directories(dir_ / "scenes");
    std::ofstream(dir_ / "build.json") << R"({ "scenes": ["Splash", "Fixture", "Empty"] })";
    std::ofstream(dir_ / "scenes/Splash.json") << R"({ "objects": [] })";
    std::ofstream(dir_ / "scenes/Empty.json") << R"({ "objects": [] })";
    std::ofstream(dir_ / "scenes/Fixture.json") << R"({ "objects": [
  { "id": "play", "name": "LevelPlay", "components": [ { "type": "FixtureLevel", "fields": { )"
                                                << levelFields << R"( } } ] },
  { "name": "Meter", "children": [ { "name": "pin" } ] },
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "Gas", "position": [700, -300, 0],
      "components": [ { "type": "RectTransform", "fields": { "size": [300, 300] } }, { "type": "Image" },
                      { "type": "Button", "fields": { "onClick": [ { "target": "#play", "call": "FixtureLevel.TruckBoost" } ] } } ] },
    { "name": "TapToPlay",
      "components": [ { "type": "RectTransform", "fields": { "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0] } },
                      { "type": "Image", "fields": { "color": [0, 0, 0, 0] } },
                      { "type": "Button", "fields": { "onClick": [ { "target": "#play", "call": "FixtureLevel.TaptoPlay" } ] } } ] },
    { "name": "DailyReward", "active": )" << (dailyPanel ? "true" : "false")
                                                << R"(,
      "components": [ { "type": "RectTransform", "fields": { "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0] } },
                      { "type": "Image", "fields": { "color": [0, 0, 0, 0.6] } } ],
      "children": [ { "name": "Claim",
        "components": [ { "type": "RectTransform", "fields": { "size": [400, 160] } }, { "type": "Image" },
                        { "type": "Button", "fields": { "onClick": [ { "target": "#play", "call": "FixtureLevel.ClaimDaily" } ] } } ] } ] }
  ] } ] })";
    std::vector<std::filesystem::path> roots = Content::defaultRoots();
    roots.insert(roots.begin(), dir_.path());
    Content::setRoots(roots);
}

GameBindings fixtureBindings() {
    GameBindings game;
    game.tapToPlay = "FixtureLevel.TaptoPlay";
    game.gas = "FixtureLevel.TruckBoost";
    game.claimDaily = "FixtureLevel.ClaimDaily";
    game.levelPlay = "FixtureLevel";
    return game;
}

// The roots are reset in the body, before the members go, so Content no longer points at the
// directory when it is removed.
FixtureContent::~FixtureContent() { Content::setRoots(Content::defaultRoots()); }

} // namespace nj::test

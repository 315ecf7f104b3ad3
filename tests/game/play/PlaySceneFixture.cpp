/*
 * Builds a small play scene as JSON text, loads it through the real scene reader and gives tests
 * handles to drive it. Construction points process-wide state (preferences, content roots, scene
 * source, log sink) at this fixture. Then openScene() writes and opens the scene, and wake()
 * activates the level-play object, which starts inactive. The press and trigger helpers act on
 * that scene, and the log collected by the sink is what the line queries read. The scene's parts
 * refer to each other by "#id", so an id and its references must change together.
 */
#include "tests/game/play/PlaySceneFixture.h"

#include "engine/core/Content.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneReader.h"
#include "engine/ui/Button.h"
#include "game/audio/SoundManager.h"
#include "game/menus/PlayersUnlockController.h"
#include "game/play/PlayerScript.h"
#include "game/services/AdsManager.h"

#include <cmath>
#include <fstream>
#include <unistd.h>

namespace nj::test {
namespace {

// A JSON array of references numbered from 0: list("cam-", 3) gives ["#cam-0", "#cam-1",
// "#cam-2"], and a count of 0 gives [].
std::string list(const std::string& prefix, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += std::string(i ? ", " : "") + "\"#" + prefix + std::to_string(i) + "\"";
    return "[" + out + "]";
}

// The click is wired to the object with id "level-play", so `action` is a bare GameManager method
// name such as "PauseFun". The arguments are pasted in unescaped and must not hold quotes or
// backslashes.
std::string button(const std::string& id, const std::string& name, const std::string& action, bool active = true) {
    return R"({ "id": ")" + id + R"(", "name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
           R"(, "components": [ { "type": "Button", "fields": { "onClick": [ { "target": "#level-play", "call": "GameManager.)" +
           action + R"(" } ] } } ] })";
}

std::string text(const std::string& id, const std::string& name, bool active = true) {
    return R"({ "id": ")" + id + R"(", "name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
           R"(, "components": [ { "type": "Text" } ] })";
}

// `extraFields` is pasted in front of "PlayerCar", so it must be empty or end with a comma;
// openScene() adds that comma.
std::string playScene(const std::string& extraFields) {
    std::string levels, trucks, coins, fires, cams;
    // Levels stand 100 apart along x, so level 3 sits at x = 300 and no two finish triggers, each
    // 10 wide, overlap.
    for (int i = 0; i < PlaySceneFixture::levelCount; ++i) {
        const std::string n = std::to_string(i);
        levels += std::string(i ? ", " : "") + R"({ "id": "level-)" + n + R"(", "name": "Level)" + n +
                  R"(", "active": false, "position": [)" + std::to_string(i * 100) +
                  R"(, 0, 0], "children": [ { "id": "spawn-)" + n +
                  R"(", "name": "Spawn", "position": [0, 1, 5], "rotation": [0, 90, 0] },
                  { "name": "Finish", "tag": "complete", "position": [0, 0, 40],
                    "components": [ { "type": "BoxCollider", "fields": { "isTrigger": true, "size": [10, 3.5, 1] } } ] } ] })";
    }
    // Trucks wait at x = -10, -20 and -30, on the other side of the origin from the levels. They
    // start kinematic, so physics leaves them where they are until something changes that.
    for (int i = 0; i < PlaySceneFixture::truckCount; ++i) {
        const std::string n = std::to_string(i);
        trucks += std::string(i ? ", " : "") + R"({ "id": "truck-)" + n + R"(", "name": "Truck)" + n +
                  R"(", "tag": "Player", "position": [)" + std::to_string(-10 * (i + 1)) + R"(, 0, -50],
          "components": [ { "type": "RigidBody", "fields": { "mass": )" +
                  std::to_string(PlaySceneFixture::truckMass) +
                  R"(, "isKinematic": true, "useGravity": false, "interpolate": false } },
                          { "type": "BoxCollider" }, { "type": "VehicleController" }, { "type": "PlayerScript" } ],
          "children": [ { "name": "COM" }, { "name": "boosteffect1", "active": false }, { "name": "boosteffect2", "active": false } ] })";
    }
    for (int i = 0; i < 3; ++i)
        coins += std::string(i ? ", " : "") +
                 R"({ "name": "Coin", "components": [ { "type": "CoinsMove", "enabled": false } ] })";
    // The 8 here and the 3 of the cameras below are repeated in the list() calls for "FireFlames"
    // and "Vcam"; a count changed in one place only leaves references without objects, or objects
    // without references.
    for (int i = 0; i < 8; ++i)
        fires += std::string(i ? ", " : "") + R"({ "id": "fire-)" + std::to_string(i) + R"(", "name": "Fire)" +
                 std::to_string(i) + R"(", "active": false })";
    for (int i = 0; i < 3; ++i)
        cams += std::string(i ? ", " : "") + R"({ "id": "cam-)" + std::to_string(i) + R"(", "name": "Cam)" +
                std::to_string(i) + R"(", "active": false, "components": [ { "type": "VirtualCamera" } ] })";
    // The default levels are left out when `extraFields` contains the quoted text "levels"
    // anywhere. This is a plain text search, not a parse, so the same quoted word nested in
    // another field would also drop them.
    return R"({ "objects": [
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "id": "garage-panel", "name": "GaragePanel", "children": [ )" +
           text("coins-0", "Coins0") + ", " + text("coins-1", "Coins1") + R"( ] },
    { "id": "play-screen", "name": "PlayScreen", "active": false, "children": [
      )" + text("coins-2", "Coins2") +
           R"(,
      { "id": "controls", "name": "Controls", "children": [
        )" +
           button("gas", "Gas", "TruckBoost", false) + ", " + button("pause-btn", "Pause", "PauseFun") + R"(,
        { "id": "meter", "name": "Meter", "components": [ { "type": "Animator", "fields": { "clips": ["Animations/NeedleSwing"] } } ],
          "children": [ { "name": "pin" } ] }, )" +
           text("launch-label", "LaunchLabel", false) + R"( ] },
      )" + text("time", "Time", false) +
           ", " + text("level-number", "LevelNumber") + ", " + button("tap", "TapToPlay", "TaptoPlay") + R"( ] },
    { "id": "win", "name": "Win", "active": false, "children": [
      )" + text("coins-3", "Coins3") +
           ", " + button("double", "Double", "DoubleRewardCoins") + R"(,
      { "id": "bar", "name": "Bar", "position": [0, 0, 10], "children": [ { "name": "Target", "position": [0, 0, 10] } ] },
      { "id": "spawner", "name": "Spawner", "children": [ )" +
           coins + R"( ] } ] },
    { "id": "fail", "name": "Fail", "active": false, "children": [ )" +
           text("fail-reason", "Reason") + R"( ] },
    { "id": "pause", "name": "Pause", "active": false, "children": [ )" +
           button("resume", "Resume", "ResumeFun") + R"( ] },
    { "id": "loading", "name": "Loading", "active": false } ] },
  { "id": "showroom", "name": "Showroom", "active": false },
  { "name": "Menu", "components": [ { "type": "MainMenu", "fields": {
      "garagePanel": "#garage-panel", "Garage": "#showroom", "GamePlay": "#play-screen", "TapToPlay": "#tap",
      "loadingPanel": "#loading", "coinTexts": ["#coins-0", "#coins-1", "#coins-2", "#coins-3"] } } ] },
  { "name": "Ads", "components": [ { "type": "AdsManager" } ] },
  { "name": "Levels", "children": [ )" +
           levels + R"( ] },
  { "name": "Sceneries", "children": [ { "id": "env-0", "name": "Env0", "active": false }, { "id": "env-1", "name": "Env1", "active": false } ] },
  { "name": "Fires", "children": [ )" +
           fires + R"( ] },
  { "name": "Cameras", "children": [ )" +
           cams + R"( ] },
  { "name": "Trucks", "children": [ )" +
           trucks + R"( ] },
  { "id": "level-play", "name": "LevelPlay", "active": false, "components": [
    { "type": "GameManager", "fields": { )" +
           extraFields + R"(
      "PlayerCar": )" +
           list("truck-", PlaySceneFixture::truckCount) + R"(,
      )" + (extraFields.find("\"levels\"") == std::string::npos ? PlaySceneFixture::levelsField() + "," : "") +
           R"(
      "Vcam": )" +
           list("cam-", 3) + R"(, "FireFlames": )" + list("fire-", 8) + R"(,
      "Environments": ["#env-0", "#env-1"], "SkyBox1": "SkyBox1", "SkyBox2": "SkyBox2",
      "GasButton": "#gas", "ControlButtons": "#controls", "SpeedMeterAnim": "#meter",
      "TimeText": "#time", "LevelNumber": "#level-number", "launchLabel": "#launch-label", "failReason": "#fail-reason", "WinPanel": "#win", "FailPanel": "#fail",
      "pausepanel": "#pause", "DoubleRewardBtn": "#double", "coinSpawner": "#spawner", "coinsBar": "#bar" } },
    { "type": "PlayKeys", "fields": { "tapToPlay": "#tap", "gas": "#gas", "pause": "#pause-btn", "resume": "#resume" } },
    { "type": "PauseWhenAway", "fields": { "pause": "#pause-btn" } } ] } ] })";
}

} // namespace

// Each level gets distinct values so a test can tell which record was used: level 3 has its centre
// of mass at y = -0.3 and a pushSpeed of 53. `needleSpeed` is called once per level and must hold
// a callable.
std::string PlaySceneFixture::levelsField(const std::function<float(int)>& needleSpeed) {
    std::string records;
    for (int i = 0; i < levelCount; ++i) {
        const std::string n = std::to_string(i);
        records += std::string(i ? ", " : "") + R"({ "object": "#level-)" + n + R"(", "spawnPoint": "#spawn-)" + n +
                   R"(", "centreOfMass": [0, )" + std::to_string(-0.1f * i) + R"(, 0.5], "pushSpeed": )" +
                   std::to_string(levelSpeed(i)) + R"(, "needleSpeed": )" + std::to_string(needleSpeed(i)) + " }";
    }
    return R"("levels": [)" + records + "]";
}

namespace {

void write(const std::filesystem::path& file, const std::string& textToWrite) {
    std::filesystem::create_directories(file.parent_path());
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before anything loads it. Opening it truncates, so a second openScene() replaces the
    // earlier scene text.
    std::ofstream(file) << textToWrite;
}

} // namespace

void PlaySceneFixture::freshStore() {
    // The assignment deletes any previous store while Prefs may still point at it, so the next
    // line has to follow directly. The fixture keeps ownership; Prefs only gets the raw pointer.
    store = std::make_unique<PreferenceStore>();
    Prefs::use(store.get());
}

PlaySceneFixture::PlaySceneFixture() {
    freshStore();
    // The process id keeps test processes running side by side out of each other's directory.
    root_ = std::filesystem::path(::testing::TempDir()) / ("play-content-" + std::to_string(::getpid()));
    std::vector<std::filesystem::path> roots = Content::defaultRoots();
    // The default roots stay in the list because only build.json and the scenes are written here;
    // the needle clip and the skies the scene names are not.
    roots.insert(roots.begin(), root_);
    Content::setRoots(roots);
    write(root_ / "build.json", R"({ "scenes": ["Start", "PlayTest"] })");
    write(root_ / "scenes/Start.json", R"({ "objects": [] })");
    SceneManager::setSource(std::make_shared<SceneReader>());
    SoundManager::vibrationStatus = "true";
    PlayersUnlockController::Try = false;
    AdsManager::typeOfReward = 0;
    // The sink captures `this`, and each line is copied into a string because a view need not
    // outlive the call.
    sink_ = Log::addSink([this](LogLevel, std::string_view line) { log_.emplace_back(line); });
}

PlaySceneFixture::~PlaySceneFixture() {
    // Goes first, so that nothing logged during the rest of the teardown reaches this fixture.
    Log::removeSink(sink_);
    Time::setTimeScale(1);
    SoundManager::vibrationStatus.clear();
    PlayersUnlockController::Try = false;
    // Members are destroyed after this body, so Prefs lets go of the store while it still exists.
    Prefs::use(nullptr);
    // With an error code, a failed removal is ignored; an exception leaving a destructor would end
    // the whole test run.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

GameManager& PlaySceneFixture::play(const std::string& gameManagerFields) {
    openScene(gameManagerFields);
    return wake();
}

void PlaySceneFixture::openScene(const std::string& gameManagerFields) {
    // Callers pass fields without a trailing comma. It is added only when there are fields, since
    // a lone comma would break the JSON.
    write(root_ / "scenes/PlayTest.json", playScene(gameManagerFields.empty() ? "" : gameManagerFields + ","));
    // The failure is not fatal: the test is marked failed and still goes on to step().
    if (!SceneManager::openNow("PlayTest")) ADD_FAILURE() << "the play scene does not load";
    step();
}

// Needs openScene() first, because LevelPlay is looked up in the active scene.
GameManager& PlaySceneFixture::wake() {
    find("LevelPlay").setActive(true);
    step();
    return gm();
}

SceneObject& PlaySceneFixture::find(const std::string& path) const {
    // "Canvas/Win/Double" splits into the root "Canvas" and the child path "Win/Double". Without a
    // slash the position is npos, so substr takes the whole path as the root's name.
    const std::size_t slash = path.find('/');
    for (const auto& root : SceneManager::activeScene()->roots()) {
        if (root->name() != path.substr(0, slash)) continue;
        if (slash == std::string::npos) return *root;
        // A miss moves on to the next root, so roots sharing a name are all tried.
        if (SceneObject* o = root->findChild(path.substr(slash + 1))) return *o;
    }
    ADD_FAILURE() << "no " << path;
    // A reference has to be returned even on a miss, so the first root stands in after the failure
    // is recorded. The scene must have at least one root.
    return *SceneManager::activeScene()->roots().front();
}

void PlaySceneFixture::pressAt(float z) {
    // Completes a unit quaternion for a turn about z: z = 0.6 gives w = 0.8, and z = 0 gives w =
    // 1, no turn. The clamp keeps a z slightly beyond 1 from producing a NaN.
    const float w = std::sqrt(std::max(0.0f, 1 - z * z));
    // Setting the local rotation is enough because the scene text gives none of the pin's
    // ancestors a rotation. The click follows without a step() between, so no frame's animation
    // can move the needle first.
    find("Canvas/PlayScreen/Controls/Meter/pin").transform().setLocalRotation(Quat(w, 0, 0, z));
    find("Canvas/PlayScreen/Controls/Gas").getComponent<Button>()->click();
}

// Calls the handler directly, so no physics step or overlap is needed. Each call creates another
// trigger object and leaves it in the scene.
void PlaySceneFixture::enterTrigger(int truckIndex, const std::string& tag) {
    SceneObject& trigger = SceneManager::activeScene()->createObject(tag + "Trigger");
    trigger.setTag(tag);
    auto& box = trigger.addComponent<BoxCollider>();
    box.isTrigger = true;
    truck(truckIndex).getComponent<PlayerScript>()->onTriggerEnter(box);
}

std::vector<std::string> PlaySceneFixture::outcomeLines() const { return linesStarting("level outcome: "); }

// Returns copies in logged order, counted from the fixture's construction, so lines from scene
// loading are included. An empty prefix matches every line.
std::vector<std::string> PlaySceneFixture::linesStarting(std::string_view prefix) const {
    std::vector<std::string> out;
    for (const std::string& line : log_)
        if (line.starts_with(prefix)) out.push_back(line);
    return out;
}

} // namespace nj::test

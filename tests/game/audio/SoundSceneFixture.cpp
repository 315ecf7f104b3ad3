/*
 * Puts the sound code into a known starting state, builds a scene around one SoundManager and
 * finds its objects by name. The constructor resets what outlives a single test: the preference
 * store in use, the manager's static members and the audio device. A test may fill the store
 * first, then calls open(), which loads the scene and runs one frame, and then looks at the
 * channels through source() and object(). Calling open() again changes the scene but keeps the
 * store and the statics, which is how tests check what carries over.
 */
#include "tests/game/audio/SoundSceneFixture.h"

#include "engine/core/Scene.h"

#include <stdexcept>

namespace nj::test {

// The statics belong to the class, so values from the previous test would still be there. An empty
// vibration status means that no scene has loaded it yet, which differs from a stored "false".
SoundSceneFixture::SoundSceneFixture() {
    Prefs::use(&store);
    SoundManager::Instance = nullptr;
    SoundManager::vibrationStatus.clear();
    SoundManager::soundSettingVolume = 0;
    SoundManager::musicSettingVolume = 0;
    AudioDevice::shutdown();
}

// The runtime is reset first, while the device and the store are still in place. Prefs was given
// the address of a member, so it must let go here, before the members are destroyed.
SoundSceneFixture::~SoundSceneFixture() {
    Runtime::reset();
    AudioDevice::shutdown();
    Prefs::use(nullptr);
}

SoundManager& SoundSceneFixture::open(const std::string& sceneName, bool withVibrationButtons) {
    // The text begins with a comma because it is spliced in after the last field of the manager.
    // Without it the two vibration objects are still in the scene, but the manager has no
    // reference to them.
    const std::string vibration =
        withVibrationButtons ? R"(, "vibrationOffBtn": "#vib-off", "vibrationOnBtn": "#vib-on")" : "";
    // The scene takes its name from its file name.
    load(R"({ "objects": [
        { "name": "Sound", "components": [ { "type": "SoundManager", "fields": {
            "mainmenu": "Audio/MainMenu", "gamePlay": "Audio/GamePlay", "buttonClick": "Audio/ButtonClick",
            "playerUnlock": "Audio/PlayerUnlock", "levelComplete": "Audio/LevelComplete", "levelFail": "Audio/LevelFail",
            "raceSound": "Audio/RaceSound", "idleSound": "Audio/IdleSound", "carCrashSound": "Audio/CarCrashSound",
            "crowdcheerSound": "Audio/CrowdCheerSound", "crowdohhhSound": "Audio/CrowdOhhSound",
            "coinGainSoundd": "Audio/CoinGainSound", "danger": "Audio/Danger", "emptySound": "Audio/EmptySound",
            "musicSource": "#music", "soundSource": "#sound", "otherSource": "#other",
            "soundBtn": "#sound-btn", "musicBtn": "#music-btn", "onBtnImg": "check", "offBtnImg": "close",
            "musicSlider": "#music-slider", "soundSlider": "#sound-slider")" +
             vibration + R"( } } ],
          "children": [
            { "id": "music", "name": "Music", "components": [ { "type": "AudioSource" } ] },
            { "id": "sound", "name": "Effects", "components": [ { "type": "AudioSource" } ] },
            { "id": "other", "name": "Warning", "components": [ { "type": "AudioSource" } ] } ] },
        { "id": "sound-btn", "name": "SoundBtn", "components": [ { "type": "Image" }, { "type": "Button" } ] },
        { "id": "music-btn", "name": "MusicBtn", "components": [ { "type": "Image" }, { "type": "Button" } ] },
        { "id": "music-slider", "name": "MusicSlider", "components": [ { "type": "Slider" } ] },
        { "id": "sound-slider", "name": "SoundSlider", "components": [ { "type": "Slider" } ] },
        { "id": "vib-on", "name": "VibrationOn", "components": [] },
        { "id": "vib-off", "name": "VibrationOff", "components": [] } ] })",
         "scenes/" + sceneName + ".json");
    step();
    SoundManager* manager = scene().findComponent<SoundManager>();
    if (!manager) throw std::runtime_error("the scene has no SoundManager");
    return *manager;
}

// Checks each root and then everything below it; the first match wins. Inactive objects are found
// too, which the vibration button checks need. An unknown name throws, so a misspelt test fails
// with the name in the message.
SceneObject& SoundSceneFixture::object(const char* name) const {
    for (const auto& root : SceneManager::activeScene()->roots()) {
        if (root->name() == name) return *root;
        if (SceneObject* o = root->findDescendant(name)) return *o;
    }
    throw std::runtime_error(std::string("no object ") + name);
}

// Takes the object's name, not its id: "Music", "Effects" or "Warning". Other objects in the scene
// carry no AudioSource and must not be asked for.
AudioSource& SoundSceneFixture::source(const char* name) const { return *object(name).getComponent<AudioSource>(); }

} // namespace nj::test

// A scene with a SoundManager wired as a game scene has it: the fourteen synthesised clips,
// its three sources, the switch buttons with their images, the two sliders and (optionally) the
// vibration buttons. Each test starts with an empty preference store, a scripted platform,
// the class-level sound state as at launch, and a freshly opened audio device.
#pragma once

#include "engine/audio/AudioDevice.h"
#include "engine/platform/ScriptedPlatform.h"
#include "engine/prefs/Prefs.h"
#include "game/audio/SoundManager.h"
#include "tests/support/SceneFixture.h"

#include <string>

namespace nj::test {

class SoundSceneFixture : public SceneFixture {
protected:
    SoundSceneFixture();
    ~SoundSceneFixture() override;

    /// Loads the scene under `sceneName` and runs its first frame.
    SoundManager& open(const std::string& sceneName, bool withVibrationButtons = true);

    AudioSource& source(const char* name) const;
    SceneObject& object(const char* name) const;

    PreferenceStore store;
    ScriptedPlatform services;
};

} // namespace nj::test

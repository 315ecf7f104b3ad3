// SoundManager: the one way the game makes sound. Callers never hold it; they call
// SoundManager::PlaySound(NameOfSounds::ButtonClick, 1), which plays on the instance enabled
// last. Three sources, each one clip at a time: musicSource (music loops, and the win and fail
// jingles that replace them), soundSource (effects and clicks; a new one cuts the last) and
// otherSource (the count-down warning only, so it never cuts an effect).
//
// Callbacks, in the order the runtime makes them:
//   awake()       sets the sliders (where the scene has them) from the stored volumes.
//   onEnable()    becomes SoundManager::Instance.
//   start()       first frame: loads the vibration switch (when the scene has its buttons), then
//                 loads the sound and music on/off switches and applies them to the sources.
//   lateUpdate()  after each frame's updates: the volumes. In the scene named "GamePlay" the
//                 sliders drive the sources and are stored; elsewhere the stored volumes drive
//                 them. A play call's own volume therefore lasts only until the end of its frame.
//
// The sound and music switches ("Sound", "Music": 1 on, 0 off) are applied by enabling or
// disabling the sources: a disabled source is silent and ignores play calls. Each toggle plays
// the click, stores the flipped switch, then loads and applies it at once.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Weak.h"
#include "engine/prefs/PrefKeyRule.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"

#include <string>

#include <span>

namespace nj {

/// The sound identifiers of SoundManager::PlaySound; the values are stable.
enum class NameOfSounds {
    MainMenu = 0,
    GamePlay = 1,
    ButtonClick = 2,
    PlayerUnlock = 3,
    LevelComplete = 4,
    LevelFail = 5,
    CrowdCheerSound = 6,
    CrowdOhhSound = 7,
    Danger = 8,
    RaceSound = 9,
    IdleSound = 10,
    CarCrashSound = 11,
    CoinGainSound = 12,
    EmptySound = 13,
};

class SoundManager : public Component {
public:
    AudioClipRef mainmenu; ///< menu music, loops
    AudioClipRef gamePlay; ///< play-scene music, loops
    AudioClipRef buttonClick;
    AudioClipRef playerUnlock;  ///< a truck has been unlocked
    AudioClipRef levelComplete; ///< win jingle
    AudioClipRef levelFail;     ///< fail jingle
    AudioClipRef raceSound;     ///< played at the launch
    AudioClipRef idleSound;
    AudioClipRef carCrashSound;
    AudioClipRef crowdcheerSound;
    AudioClipRef crowdohhhSound;
    AudioClipRef coinGainSound;
    AudioClipRef danger; ///< count-down warning, once per second
    AudioClipRef emptySound;
    Weak<AudioSource> soundSource; ///< effects channel
    Weak<AudioSource> musicSource; ///< music channel
    Weak<AudioSource> otherSource; ///< warning channel
    Weak<Button> soundBtn;         ///< sound on/off switch; its Image shows onBtnImg or offBtnImg; may be absent
    Weak<Button> musicBtn;         ///< music on/off switch, likewise
    Sprite onBtnImg;               ///< switch picture for on
    Sprite offBtnImg;              ///< switch picture for off
    Weak<Slider> musicSlider;      ///< music volume 0..1; shows the stored volume; needed in the scene named "GamePlay"
    Weak<Slider> soundSlider;      ///< effects and warning volume 0..1; likewise
    Weak<SceneObject> vibrationOffBtn; ///< shown while vibration is off; may be absent
    Weak<SceneObject> vibrationOnBtn;  ///< shown while vibration is on; needed with vibrationOffBtn

    static inline float soundSettingVolume = 0; ///< copy of "Sound", 1 or 0
    static inline float musicSettingVolume = 0; ///< copy of "Music", 1 or 0
    /// "true" or "false"; empty until a sound manager with vibration buttons has loaded it.
    /// Haptics are played only while it equals "true" (see Vibration.h).
    static inline std::string vibrationStatus;
    /// The instance enabled last; empty once it is gone.
    static inline Weak<SoundManager> Instance;

    /// Plays `id` on the live instance with the clip, source and loop flag that belong to it;
    /// nothing for an unknown id or when no sound manager is live.
    static void PlaySound(NameOfSounds id, float volume);

    void PlayMusic(const AudioClipRef& sound, float volume, bool isLoop);
    void PlaySound(const AudioClipRef& sound, float volume, bool isLoop);
    void PlayOther(const AudioClipRef& sound, float volume, bool isLoop);

    void applyMusicVolume();
    void applySoundVolume();
    void toggleVibration();
    void toggleSound();
    void toggleMusic();
    void showSoundSettings();
    void applySoundSwitch();
    void applyMusicSwitch();

    void awake() override;
    void onEnable() override;
    void start() override;
    void lateUpdate() override;

    /// The rules of the stored keys this component keeps, for the prefs command line.
    static std::span<const PrefKeyRule> keyRules();

    static void describe(TypeInfo<SoundManager>& t);

private:
    void loadVibrationSwitch();
    void showSwitch(Button* button, bool on) const;
};

} // namespace nj

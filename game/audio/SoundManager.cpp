/*
 * Plays the game's clips on three audio sources and keeps the volumes, the two on/off switches and
 * the vibration choice in Prefs. The static PlaySound finds the live manager through Instance,
 * looks up clip and channel in a route table and passes them on to playOn. The sound and music
 * toggles write Prefs first, then reload the member copies, then apply those to the sources and
 * buttons. In the play scene the sliders drive the sources and the stored volumes each frame; in
 * other scenes the stored volumes drive the sources.
 */
#include "game/audio/SoundManager.h"

#include "engine/core/SceneManager.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"

namespace nj {

namespace {

// Exact, lower case only: toggleVibration writes just these two words, and loadVibrationSwitch
// takes anything but "true" as off.
bool isSwitch(std::string_view text) { return text == "true" || text == "false"; }

} // namespace

std::span<const PrefKeyRule> SoundManager::keyRules() {
    // Static because the returned span only points at the table and must outlive the call.
    static const PrefKeyRule rules[] = {
        {"MusicVolume", PrefType::Float, 0, 1},
        {"SoundVolume", PrefType::Float, 0, 1},
        {"Music", PrefType::Int, 0, 1},
        {"Sound", PrefType::Int, 0, 1},
        {"Vibrate", PrefType::String, 0, 0, isSwitch, "\"true\" or \"false\""},
    };
    return rules;
}

void SoundManager::describe(TypeInfo<SoundManager>& t) {
    t.field("mainmenu", &SoundManager::mainmenu);
    t.field("gamePlay", &SoundManager::gamePlay);
    t.field("buttonClick", &SoundManager::buttonClick);
    t.field("playerUnlock", &SoundManager::playerUnlock);
    t.field("levelComplete", &SoundManager::levelComplete);
    t.field("levelFail", &SoundManager::levelFail);
    t.field("raceSound", &SoundManager::raceSound);
    t.field("idleSound", &SoundManager::idleSound);
    t.field("carCrashSound", &SoundManager::carCrashSound);
    t.field("crowdcheerSound", &SoundManager::crowdcheerSound);
    t.field("crowdohhhSound", &SoundManager::crowdohhhSound);
    // The key ends in a double d, unlike the member. Data that uses this key would no longer match
    // if the spelling were tidied.
    t.field("coinGainSoundd", &SoundManager::coinGainSound);
    t.field("danger", &SoundManager::danger);
    t.field("emptySound", &SoundManager::emptySound);
    t.field("soundSource", &SoundManager::soundSource);
    t.field("musicSource", &SoundManager::musicSource);
    t.field("otherSource", &SoundManager::otherSource);
    t.field("soundBtn", &SoundManager::soundBtn);
    t.field("musicBtn", &SoundManager::musicBtn);
    t.field("onBtnImg", &SoundManager::onBtnImg);
    t.field("offBtnImg", &SoundManager::offBtnImg);
    t.field("musicSlider", &SoundManager::musicSlider);
    t.field("soundSlider", &SoundManager::soundSlider);
    t.field("vibrationOffBtn", &SoundManager::vibrationOffBtn);
    t.field("vibrationOnBtn", &SoundManager::vibrationOnBtn);
    // An action's string need not resemble its method: "UpdateSoundSettings" below runs
    // applySoundSwitch, which deals with the on/off switch and not the volume.
    t.action("UpdateMusicVolume", &SoundManager::applyMusicVolume);
    t.action("UpdateSoundVolume", &SoundManager::applySoundVolume);
    t.action("VibrationToggleBtnListener", &SoundManager::toggleVibration);
    t.action("ToggleSound", &SoundManager::toggleSound);
    t.action("ToggleMusic", &SoundManager::toggleMusic);
    t.action("CheckSoundAndMusicSettings", &SoundManager::showSoundSettings);
    t.action("UpdateSoundSettings", &SoundManager::applySoundSwitch);
    t.action("UpdateMusicSettings", &SoundManager::applyMusicSwitch);
}

namespace {

constexpr const char* kPlayScene = "GamePlay";

// One audio source each. playOn replaces the source's clip, so a channel holds one clip at a time;
// Danger has Other to itself in the table and does not displace an effect.
enum class Channel { Music, Sound, Other };

// The clip is a pointer to member, so the table can be constant while the clip itself is read from
// the live manager at each call.
struct Route {
    AudioClipRef SoundManager::*clip;
    Channel channel;
    bool loop;
};

// Indexed by NameOfSounds; note the enumeration's order is not the clip fields' order.
// clang-format off
constexpr Route kRoutes[] = {
    {&SoundManager::mainmenu,        Channel::Music, true },  // MainMenu
    {&SoundManager::gamePlay,        Channel::Music, true },  // GamePlay
    {&SoundManager::buttonClick,     Channel::Sound, false},  // ButtonClick
    {&SoundManager::playerUnlock,    Channel::Sound, false},  // PlayerUnlock
    {&SoundManager::levelComplete,   Channel::Music, false},  // LevelComplete
    {&SoundManager::levelFail,       Channel::Music, false},  // LevelFail
    {&SoundManager::crowdcheerSound, Channel::Sound, false},  // CrowdCheerSound
    {&SoundManager::crowdohhhSound,  Channel::Sound, false},  // CrowdOhhSound
    {&SoundManager::danger,          Channel::Other, false},  // Danger
    {&SoundManager::raceSound,       Channel::Sound, false},  // RaceSound
    {&SoundManager::idleSound,       Channel::Sound, false},  // IdleSound
    {&SoundManager::carCrashSound,   Channel::Sound, false},  // CarCrashSound
    {&SoundManager::coinGainSound,  Channel::Sound, false},  // CoinGainSound
    {&SoundManager::emptySound,      Channel::Sound, false},  // EmptySound
};
// clang-format on

void playOn(AudioSource* source, const AudioClipRef& sound, float volume, bool isLoop) {
    if (!source) return;
    source->setClip(sound);
    // This volume lasts only until the manager's next lateUpdate. Outside the play scene, a click
    // asked for at 1 with a stored SoundVolume of 0.4 is set back to 0.4 there.
    source->setVolume(volume);
    source->setLoop(isLoop);
    source->play();
}

void setVolume(AudioSource* source, float volume) {
    if (source) source->setVolume(volume);
}

// Stores the flipped switch; a copy that is neither 0 nor 1 is left alone.
void flipStored(const char* key, float copy) {
    // Exact float comparison works because showSoundSettings fills the copies from ints, and 0 and
    // 1 convert without rounding.
    if (copy == 0.0f)
        Prefs::setInt(key, 1);
    else if (copy == 1.0f)
        Prefs::setInt(key, 0);
}

} // namespace

void SoundManager::PlaySound(NameOfSounds id, float volume) {
    const int index = static_cast<int>(id);
    SoundManager* self = Instance.get();
    // The table has 14 rows, so index 8 picks danger on the Other channel, while -1 or 14 plays
    // nothing. A call made when there is no manager is dropped too.
    if (!self || index < 0 || index >= int(std::size(kRoutes))) return;
    const Route& route = kRoutes[index];
    const AudioClipRef& clip = self->*route.clip;
    switch (route.channel) {
    case Channel::Music: self->PlayMusic(clip, volume, route.loop); break;
    // Not recursion: the clip argument selects the member overload, which plays on soundSource.
    case Channel::Sound: self->PlaySound(clip, volume, route.loop); break;
    case Channel::Other: self->PlayOther(clip, volume, route.loop); break;
    }
}

void SoundManager::PlayMusic(const AudioClipRef& sound, float volume, bool isLoop) {
    playOn(musicSource.get(), sound, volume, isLoop);
}
void SoundManager::PlaySound(const AudioClipRef& sound, float volume, bool isLoop) {
    playOn(soundSource.get(), sound, volume, isLoop);
}
void SoundManager::PlayOther(const AudioClipRef& sound, float volume, bool isLoop) {
    playOn(otherSource.get(), sound, volume, isLoop);
}

void SoundManager::applyMusicVolume() {
    AudioSource* music = musicSource.get();
    Slider* slider = musicSlider.get();
    if (!music || !slider) return;
    music->setVolume(slider->value());
    // Stores what the source reports back, not the raw slider value, so the pref matches the
    // volume in effect. Without both a source and a slider nothing is stored.
    Prefs::setFloat("MusicVolume", music->volume());
}

void SoundManager::applySoundVolume() {
    Slider* slider = soundSlider.get();
    if (!slider) return;
    // Both sources follow the one slider and write the same key, so either of them alone is enough
    // to store the volume.
    for (AudioSource* source : {soundSource.get(), otherSource.get()}) {
        if (!source) continue;
        source->setVolume(slider->value());
        Prefs::setFloat("SoundVolume", source->volume());
    }
}

// The sliders must be filled before the first lateUpdate: in the play scene that copies them into
// Prefs, and a slider still at its default would overwrite the player's stored volume.
void SoundManager::awake() {
    // Every game scene's settings panel shows the stored volumes, not only a scene named
    // "GamePlay": otherwise the sliders read full volume after each restart.
    if (Slider* music = musicSlider.get()) music->setValue(Prefs::getFloat("MusicVolume", 1.0f));
    if (Slider* sound = soundSlider.get()) sound->setValue(Prefs::getFloat("SoundVolume", 1.0f));
}

// The manager enabled last takes over the static PlaySound calls.
void SoundManager::onEnable() { Instance = this; }

void SoundManager::start() {
    loadVibrationSwitch();
    // Must come before the two calls below, which read the switch copies it loads.
    showSoundSettings();
    applySoundSwitch();
    applyMusicSwitch();
}

void SoundManager::lateUpdate() {
    if (SceneManager::activeSceneName() == kPlayScene) {
        applyMusicVolume();
        applySoundVolume();
        return;
    }
    setVolume(musicSource.get(), Prefs::getFloat("MusicVolume", 1.0f));
    const float sound = Prefs::getFloat("SoundVolume", 1.0f);
    setVolume(soundSource.get(), sound);
    // The third source has no stored volume of its own and follows SoundVolume.
    setVolume(otherSource.get(), sound);
}

void SoundManager::loadVibrationSwitch() {
    SceneObject* off = vibrationOffBtn.get();
    // Without an off button vibrationStatus keeps its present value and Prefs is not read.
    if (!off) return;
    vibrationStatus = Prefs::getString("Vibrate", "true");
    // A missing key counts as on. The button shown is the one for the current state, and the other
    // is hidden.
    const bool on = vibrationStatus == "true";
    if (SceneObject* onBtn = vibrationOnBtn.get()) onBtn->setActive(on);
    off->setActive(!on);
}

void SoundManager::toggleVibration() {
    SceneObject* off = vibrationOffBtn.get();
    SceneObject* onBtn = vibrationOnBtn.get();
    // The visible button decides, not the pref: if the off button is showing, vibration is off and
    // this call turns it on.
    const bool turningOn = off && off->activeSelf();
    Prefs::setString("Vibrate", turningOn ? "true" : "false");
    if (onBtn) onBtn->setActive(turningOn);
    if (off) off->setActive(!turningOn);
    vibrationStatus = turningOn ? "true" : "false";
}

void SoundManager::toggleSound() {
    PlaySound(NameOfSounds::ButtonClick, 1);
    // With the copy at 1 this stores 0, showSoundSettings reads the 0 back into the copy, and
    // applySoundSwitch then disables the sources. Applying before the reload would use the old
    // state.
    flipStored("Sound", soundSettingVolume);
    showSoundSettings();
    applySoundSwitch();
}

void SoundManager::toggleMusic() {
    PlaySound(NameOfSounds::ButtonClick, 1);
    flipStored("Music", musicSettingVolume);
    // The same three steps as toggleSound. The reload refreshes both copies, but only the music
    // switch is applied.
    showSoundSettings();
    applyMusicSwitch();
}

void SoundManager::showSoundSettings() {
    // A key not yet stored counts as 1, so music and sound start switched on.
    musicSettingVolume = float(Prefs::getInt("Music", 1));
    soundSettingVolume = float(Prefs::getInt("Sound", 1));
    setVolume(musicSource.get(), Prefs::getFloat("MusicVolume", 1.0f));
    setVolume(soundSource.get(), Prefs::getFloat("SoundVolume", 1.0f));
}

void SoundManager::applySoundSwitch() {
    // Any value other than 0 or 1 leaves the sources and the button picture as they are, just as
    // flipStored leaves the pref.
    if (soundSettingVolume != 1.0f && soundSettingVolume != 0.0f) return;
    const bool on = soundSettingVolume == 1.0f;
    // The warning beep is an effect too: the switch silences it with the effects.
    for (AudioSource* source : {soundSource.get(), otherSource.get()})
        if (source) source->setEnabled(on);
    showSwitch(soundBtn.get(), on);
}

void SoundManager::applyMusicSwitch() {
    if (musicSettingVolume != 1.0f && musicSettingVolume != 0.0f) return;
    const bool on = musicSettingVolume == 1.0f;
    // Done before the source check, so the button shows the right picture even when there is no
    // music source.
    showSwitch(musicBtn.get(), on);
    AudioSource* music = musicSource.get();
    if (!music) return;
    // Read before setEnabled, or the change from off to on could not be seen. One-shot clips such
    // as levelComplete are routed with loop off, so turning music on does not replay them.
    const bool wasOn = music->enabled();
    music->setEnabled(on);
    // Music asked for while the switch was off (the scene's loop) starts when it is turned on.
    if (on && !wasOn && music->loop()) music->play();
}

void SoundManager::showSwitch(Button* button, bool on) const {
    if (!button) return;
    // The picture is changed on the Image beside the Button on the same object; a button without
    // one is left alone.
    if (Image* image = button->getComponent<Image>()) image->sprite = on ? onBtnImg : offBtnImg;
}

} // namespace nj

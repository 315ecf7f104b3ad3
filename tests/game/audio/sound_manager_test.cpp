/*
 * Loads scenes with a SoundManager and checks what its static calls, switches and sliders leave in
 * the audio sources, the preference store and the class-level volume and vibration state. A test
 * typically seeds Prefs, calls open(), acts through PlaySound or a toggle, and calls step() where
 * the per-frame update has to apply the result. Order matters: a value the scene should pick up
 * must be stored before open(), because that is when it is loaded. The class-level state outlives
 * a scene, so some tests open a second one to see what carries over.
 */
#include "game/audio/SoundManager.h"

#include "engine/ui/Image.h"
#include "game/audio/Vibration.h"
#include "tests/game/audio/SoundSceneFixture.h"

#include <gtest/gtest.h>

#include <map>

namespace nj {
namespace {

using SoundManagerTest = test::SoundSceneFixture;

// A source without a clip reads as "(none)", so channels that have played nothing can be compared
// by name without a null check at each use.
std::string clipName(const AudioSource& s) { return s.clip() ? s.clip()->name() : "(none)"; }

TEST_F(SoundManagerTest, EachIdentifierPlaysItsClipOnItsChannel) {
    open("Casel");
    // clang-format off
    struct Case { NameOfSounds id; const char* channel; bool loop; };
    const Case cases[] = {
        //  identifier                       channel     loop
        {   NameOfSounds::MainMenu,          "Music",    true  },
        {   NameOfSounds::GamePlay,          "Music",    true  },
        {   NameOfSounds::ButtonClick,       "Effects",  false },
        {   NameOfSounds::PlayerUnlock,      "Effects",  false },
        {   NameOfSounds::LevelComplete,     "Music",    false },   // jingles replace the music
        {   NameOfSounds::LevelFail,         "Music",    false },
        {   NameOfSounds::CrowdCheerSound,   "Effects",  false },
        {   NameOfSounds::CrowdOhhSound,     "Effects",  false },
        {   NameOfSounds::Danger,            "Warning",  false },   // its own channel
        {   NameOfSounds::RaceSound,         "Effects",  false },
        {   NameOfSounds::IdleSound,         "Effects",  false },   // no flow asks, but it plays
        {   NameOfSounds::CarCrashSound,     "Effects",  false },
        {   NameOfSounds::CoinGainSound,     "Effects",  false },
        {   NameOfSounds::EmptySound,        "Effects",  false },
    };
    // clang-format on
    const char* names[] = {"MainMenu",  "GamePlay",        "ButtonClick",   "PlayerUnlock", "LevelComplete",
                           "LevelFail", "CrowdCheerSound", "CrowdOhhSound", "Danger",       "RaceSound",
                           "IdleSound", "CarCrashSound",   "CoinGainSound", "EmptySound"};
    for (const Case& c : cases) {
        // The identifier's integer value indexes names, so that array must follow the enum's
        // order, while the rows of cases may stand in any order. The identifier with value 5, for
        // example, expects "Audio/LevelFail.wav".
        const std::string expected = std::string("Audio/") + names[int(c.id)] + ".wav";
        // All rows share one open scene, so the channels still hold clips from earlier rows. The
        // snapshot lets the loop at the end demand "unchanged" rather than "empty" of the two
        // channels this row must leave alone.
        std::map<std::string, std::string> before;
        for (const char* ch : {"Music", "Effects", "Warning"}) before[ch] = clipName(source(ch));

        // No step() follows before the checks: the next frame would replace 0.7 with the stored
        // volume, and the caller's own volume could no longer be seen.
        SoundManager::PlaySound(c.id, 0.7f);

        AudioSource& played = source(c.channel);
        EXPECT_EQ(clipName(played), expected) << expected;
        EXPECT_EQ(played.loop(), c.loop) << expected;
        EXPECT_FLOAT_EQ(played.volume(), 0.7f) << expected;
        EXPECT_TRUE(played.isPlaying()) << expected;
        for (const char* ch : {"Music", "Effects", "Warning"}) {
            // Converting to std::string compares the text; two const char* operands would compare
            // addresses.
            if (std::string(ch) == c.channel) continue;
            EXPECT_EQ(clipName(source(ch)), before[ch]) << expected << " touched " << ch;
        }
    }
}

TEST_F(SoundManagerTest, UnknownIdentifiersAndAGoneManagerPlayNothing) {
    open("Casel");
    // The valid values run from 0 to 13, so -1 and 14 are the nearest ones outside on either side,
    // and 99 lies well beyond.
    for (int id : {-1, 14, 99}) SoundManager::PlaySound(static_cast<NameOfSounds>(id), 1);
    for (const char* ch : {"Music", "Effects", "Warning"}) EXPECT_FALSE(source(ch).isPlaying()) << ch;

    scene().destroy(object("Sound"));
    // Instance is checked after a full frame, so the test does not require it to be empty the
    // moment destroy() returns.
    step();
    // The static handle must test false once its object is gone. PlaySound is static and can still
    // be called then, so it depends on this to notice that there is no manager.
    EXPECT_FALSE(SoundManager::Instance);
    SoundManager::PlaySound(NameOfSounds::ButtonClick, 1); // must simply do nothing
}

// RaceSound and ButtonClick share the Effects source, so the later call replaces the earlier clip.
// Danger is started between them on its own source and has to survive the click.
TEST_F(SoundManagerTest, AClickCutsTheEffectButNotTheWarning) {
    open("Casel");
    SoundManager::PlaySound(NameOfSounds::RaceSound, 1);
    SoundManager::PlaySound(NameOfSounds::Danger, 1);
    SoundManager::PlaySound(NameOfSounds::ButtonClick, 1);
    EXPECT_EQ(clipName(source("Effects")), "Audio/ButtonClick.wav");
    EXPECT_TRUE(source("Warning").isPlaying());
}

TEST_F(SoundManagerTest, OutsideThePlaySceneStoredVolumesWinAfterTheFrame) {
    // The two stored volumes differ from each other and from the volumes passed to PlaySound, so
    // swapped keys or a caller's value that lingers would show.
    Prefs::setFloat("MusicVolume", 0.6f);
    Prefs::setFloat("SoundVolume", 0.4f);
    SoundManager& manager = open("Casel");
    SoundManager::PlaySound(NameOfSounds::GamePlay, 0.3f);
    SoundManager::PlaySound(NameOfSounds::ButtonClick, 1.0f);
    EXPECT_FLOAT_EQ(source("Music").volume(), 0.3f); // the caller's volume, for this frame
    step();
    EXPECT_FLOAT_EQ(source("Music").volume(), 0.6f);
    EXPECT_FLOAT_EQ(source("Effects").volume(), 0.4f);
    // The warning channel has no setting of its own and follows SoundVolume, like the effects.
    EXPECT_FLOAT_EQ(source("Warning").volume(), 0.4f);
    // The sliders are not the settings here: moving one changes nothing heard or stored.
    manager.musicSlider->setValue(0.1f);
    step();
    EXPECT_FLOAT_EQ(source("Music").volume(), 0.6f);
    EXPECT_FLOAT_EQ(Prefs::getFloat("MusicVolume", 1), 0.6f);
}

TEST_F(SoundManagerTest, EveryGameSceneShowsTheStoredVolumesOnItsSliders) {
    struct SliderCase {
        const char* scene;
        bool stored; // volumes stored before the scene opens
        float music, sound;
        float musicShown, soundShown;
    };
    // clang-format off
    const SliderCase cases[] = {
        // scene        stored  music  sound   music shown  sound shown
        {"Casel",       true,   0.6f,  0.4f,   0.6f,        0.4f},   // not named "GamePlay": loaded all the same
        {"Forest",      true,   0.0f,  1.0f,   0.0f,        1.0f},
        {"GamePlay",    true,   0.25f, 0.75f,  0.25f,       0.75f},
        {"Casel",       false,  0,     0,      1.0f,        1.0f},   // nothing stored: full volume
        {"Casel",       true,   7.0f,  -3.0f,  1.0f,        0.0f},   // out of range: the slider's own limits
    };
    // clang-format on
    for (const SliderCase& c : cases) {
        SCOPED_TRACE(c.scene);
        // Each row gets an empty store. The fourth row stores nothing and expects 1.0 on both
        // sliders, which would fail if it still saw the 0.25 and 0.75 of the row before.
        PreferenceStore fresh;
        Prefs::use(&fresh);
        if (c.stored) {
            Prefs::setFloat("MusicVolume", c.music);
            Prefs::setFloat("SoundVolume", c.sound);
        }
        SoundManager& manager = open(c.scene);
        EXPECT_FLOAT_EQ(manager.musicSlider->value(), c.musicShown);
        EXPECT_FLOAT_EQ(manager.soundSlider->value(), c.soundShown);
        // Prefs holds a pointer to fresh, which dies at the end of this iteration, so the
        // fixture's store has to be put back first.
        Prefs::use(&store);
    }
}

TEST_F(SoundManagerTest, InThePlaySceneTheSlidersDriveAndStoreTheVolumes) {
    Prefs::setFloat("MusicVolume", 0.6f);
    Prefs::setFloat("SoundVolume", 0.4f);
    SoundManager& manager = open("GamePlay");
    EXPECT_FLOAT_EQ(manager.musicSlider->value(), 0.6f); // set from the store when created
    EXPECT_FLOAT_EQ(manager.soundSlider->value(), 0.4f);
    // The stored volume reaches the source within open(), which runs the first frame; no extra
    // step() is needed.
    EXPECT_FLOAT_EQ(source("Music").volume(), 0.6f);

    // In this scene the sliders are the settings. The new positions differ from the stored 0.6 and
    // 0.4, so finding 0.2 and 0.9 in the store afterwards proves that the frame wrote them.
    manager.musicSlider->setValue(0.2f);
    manager.soundSlider->setValue(0.9f);
    // The requested 0.3 must lose to the slider's 0.2 once the frame has run.
    SoundManager::PlaySound(NameOfSounds::GamePlay, 0.3f);
    step();
    EXPECT_FLOAT_EQ(source("Music").volume(), 0.2f);
    EXPECT_FLOAT_EQ(source("Effects").volume(), 0.9f);
    EXPECT_FLOAT_EQ(source("Warning").volume(), 0.9f);
    EXPECT_FLOAT_EQ(Prefs::getFloat("MusicVolume", 1), 0.2f);
    EXPECT_FLOAT_EQ(Prefs::getFloat("SoundVolume", 1), 0.9f);
}

TEST_F(SoundManagerTest, FreshInstallPlaysAtFullVolumeWithVibrationOn) {
    open("Casel");
    // The status is text, not a bool. With the buttons present and nothing stored it loads as
    // "true"; it stays empty in a scene without the buttons if nothing was loaded before.
    EXPECT_EQ(SoundManager::vibrationStatus, "true");
    EXPECT_TRUE(object("VibrationOn").activeSelf());
    EXPECT_FALSE(object("VibrationOff").activeSelf());
    // These two are the in-memory copies of the on/off switches, 1 for on, and are separate from
    // the slider volumes kept under MusicVolume and SoundVolume.
    EXPECT_FLOAT_EQ(SoundManager::musicSettingVolume, 1);
    EXPECT_FLOAT_EQ(SoundManager::soundSettingVolume, 1);
    SoundManager::PlaySound(NameOfSounds::MainMenu, 1);
    step();
    EXPECT_FLOAT_EQ(source("Music").volume(), 1.0f);
    EXPECT_TRUE(source("Music").isPlaying());
}

TEST_F(SoundManagerTest, VibrationButtonTurnsTheSwitchOverAndHapticsObeyIt) {
    // Starting from "false" shows that the stored value is loaded, since an empty store would give
    // "true".
    Prefs::setString("Vibrate", "false");
    SoundManager& manager = open("Casel");
    // clang-format off
    struct Case { const char* status; bool onShown; bool hapticPlayed; };
    const Case cases[] = {
        //  status after   on button   haptic played
        {   "false",       false,      false },   // as loaded
        {   "true",        true,       true  },   // first press
        {   "false",       false,      false },   // second press: back to the start
    };
    // clang-format on
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Row 0 checks the state as loaded; rows 1 and 2 each follow one more press, so the rows
        // depend on their order.
        if (i > 0) manager.toggleVibration();
        const Case& c = cases[i];
        EXPECT_EQ(SoundManager::vibrationStatus, c.status) << i;
        EXPECT_EQ(Prefs::getString("Vibrate"), c.status) << i;
        EXPECT_EQ(object("VibrationOn").activeSelf(), c.onShown) << i;
        EXPECT_EQ(object("VibrationOff").activeSelf(), !c.onShown) << i;
        // The list of played haptics grows over the whole test, so each row measures only its own
        // increase: row 1 takes it from 0 to 1, and row 2 must leave it at 1.
        const std::size_t played = services.haptics.played().size();
        EXPECT_EQ(vibrate(HapticPattern::Success), c.hapticPlayed) << i;
        EXPECT_EQ(services.haptics.played().size(), played + (c.hapticPlayed ? 1 : 0)) << i;
    }
}

TEST_F(SoundManagerTest, WithoutVibrationButtonsTheStatusCarriesOverOrStaysOff) {
    open("Casel", false);
    EXPECT_EQ(SoundManager::vibrationStatus, ""); // never loaded since start: haptics off
    EXPECT_FALSE(vibrate(HapticPattern::HeavyImpact));
    EXPECT_TRUE(services.haptics.played().empty());

    Prefs::setString("Vibrate", "true");
    open("Forest"); // has the buttons: loads "true"
    // The store now disagrees with the status in memory. The next scene has no vibration buttons
    // and so does not reload it, which leaves the "true" that Forest loaded in force.
    Prefs::setString("Vibrate", "false");
    open("GamePlay3", false);
    EXPECT_EQ(SoundManager::vibrationStatus, "true"); // the previous scene's value
    EXPECT_TRUE(vibrate(HapticPattern::Warning));
}

TEST_F(SoundManagerTest, MusicSwitchSilencesTheMusicAndBringsItBack) {
    Prefs::setInt("Music", 0);
    SoundManager& manager = open("Casel");
    AudioSource& music = source("Music");
    // Off is expressed by disabling the source, not by a volume of zero, so volume updates can go
    // on without making it audible.
    EXPECT_FALSE(music.enabled());
    EXPECT_EQ(object("MusicBtn").getComponent<Image>()->sprite.name, "close");
    // The request makes no sound, but its clip has to be kept: toggleMusic() below starts this
    // very loop without another PlaySound call.
    SoundManager::PlaySound(NameOfSounds::MainMenu, 1);
    EXPECT_FALSE(music.isPlaying());

    manager.toggleMusic();
    EXPECT_EQ(Prefs::getInt("Music"), 1);
    EXPECT_FLOAT_EQ(SoundManager::musicSettingVolume, 1);
    EXPECT_TRUE(music.enabled());
    EXPECT_TRUE(music.isPlaying()); // the menu loop asked for while off starts now
    EXPECT_EQ(clipName(music), "Audio/MainMenu.wav");
    EXPECT_EQ(object("MusicBtn").getComponent<Image>()->sprite.name, "check");
    EXPECT_EQ(clipName(source("Effects")), "Audio/ButtonClick.wav"); // the toggle clicked

    manager.toggleMusic();
    EXPECT_EQ(Prefs::getInt("Music"), 0);
    EXPECT_FALSE(music.isPlaying());
    step();
    EXPECT_FALSE(music.isPlaying()); // the per-frame volume does not wake it
}

TEST_F(SoundManagerTest, SoundSwitchSilencesEffectsAndWarningAndIsRemembered) {
    SoundManager& manager = open("Casel");
    // Nothing is stored yet, so the switch starts on and a single toggle turns it off. The one
    // switch governs both the Effects and the Warning source.
    manager.toggleSound();
    EXPECT_EQ(Prefs::getInt("Sound"), 0);
    SoundManager::PlaySound(NameOfSounds::CoinGainSound, 1);
    SoundManager::PlaySound(NameOfSounds::Danger, 1);
    EXPECT_FALSE(source("Effects").isPlaying());
    EXPECT_FALSE(source("Warning").isPlaying());
    EXPECT_EQ(object("SoundBtn").getComponent<Image>()->sprite.name, "close");

    open("Forest"); // the next scene loads the switch: still off
    EXPECT_FALSE(source("Effects").enabled());
    SoundManager::PlaySound(NameOfSounds::ButtonClick, 1);
    EXPECT_FALSE(source("Effects").isPlaying());
}

TEST_F(SoundManagerTest, ToggleStoresNothingForACopyThatIsNeitherOnNorOff) {
    SoundManager& manager = open("Casel");
    // The switch copies are meant to be 0 or 1; 0.5 and 2.0 match neither, so both the apply and
    // the toggle methods must fall through without acting.
    SoundManager::soundSettingVolume = 0.5f;
    SoundManager::musicSettingVolume = 2.0f;
    // A toggle stores only 0 or 1, so reading 7 back at the end proves that nothing was written.
    Prefs::setInt("Sound", 7);
    Prefs::setInt("Music", 7);
    manager.applySoundSwitch();
    manager.applyMusicSwitch();
    EXPECT_TRUE(source("Effects").enabled()); // odd copies apply nothing
    EXPECT_TRUE(source("Music").enabled());
    manager.toggleSound();
    manager.toggleMusic();
    EXPECT_EQ(Prefs::getInt("Sound"), 7);
    EXPECT_EQ(Prefs::getInt("Music"), 7);
}

TEST_F(SoundManagerTest, EveryDesignerFieldReadsBackFromTheScene) {
    open("Casel");
    const ComponentType* type = TypeRegistry::get().find("SoundManager");
    ASSERT_TRUE(type);
    SoundManager& m = *SoundManager::Instance.get();
    // Fields are looked up by their registered text, so odd spellings such as the double d here
    // must match the registration exactly.
    EXPECT_EQ(type->fields.at("coinGainSoundd").write(m), "Audio/CoinGainSound.wav");
    EXPECT_EQ(type->fields.at("crowdohhhSound").write(m), "Audio/CrowdOhhSound.wav");
    EXPECT_EQ(type->fields.at("onBtnImg").write(m), "check");
    for (const char* field :
         {"mainmenu",    "gamePlay",    "buttonClick",     "playerUnlock",    "levelComplete", "levelFail",
          "raceSound",   "idleSound",   "carCrashSound",   "crowdcheerSound", "danger",        "emptySound",
          "soundSource", "musicSource", "otherSource",     "soundBtn",        "musicBtn",      "offBtnImg",
          "musicSlider", "soundSlider", "vibrationOffBtn", "vibrationOnBtn"}) {
        // Checked before at() is used, so that a missing field is reported by its name instead of
        // by an exception from the lookup.
        ASSERT_TRUE(type->fields.count(field)) << field;
        EXPECT_FALSE(type->fields.at(field).write(m).is_null()) << field;
    }
    for (const char* action :
         {"UpdateMusicVolume", "UpdateSoundVolume", "VibrationToggleBtnListener", "ToggleSound", "ToggleMusic",
          "CheckSoundAndMusicSettings", "UpdateSoundSettings", "UpdateMusicSettings"})
        EXPECT_TRUE(type->actions.count(action)) << action;
}

} // namespace
} // namespace nj

#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cstdlib>

namespace nj {
namespace {

// Each test opens the device afresh with the driver it names (the test run uses SDL's dummy
// driver: sound is mixed, nothing is heard).
class AudioSourceTest : public test::SceneFixtureWith<audio::registerTypes> {
protected:
    // The device is closed before the variable changes because SDL reads the driver's name when
    // audio is initialised. A device left open would keep its old driver.
    explicit AudioSourceTest(const char* driver = "dummy") {
        AudioDevice::shutdown();
        ::setenv("SDL_AUDIODRIVER", driver, 1);
    }
    // The scene goes first, so its sources are torn down while their device is still open. The
    // variable is then put back, so a test that named another driver does not pass it on.
    ~AudioSourceTest() override {
        Runtime::reset();
        AudioDevice::shutdown();
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    // The scene owns the object and its component, so the reference is good only until the scene
    // is reset or replaced. A test with two sources gives the second its own object name.
    AudioSource& source(const char* clip, const char* name = "Speaker") {
        auto& s = scene().createObject(name).addComponent<AudioSource>();
        s.setClip(AudioClip::load(clip));
        return s;
    }
};

class SilentAudioSourceTest : public AudioSourceTest {
protected:
    // SDL has no driver of this name, so opening the device fails and the sources have to work
    // without one.
    SilentAudioSourceTest() : AudioSourceTest("no-such-driver") {}
};

TEST_F(AudioSourceTest, PlayRestartsOneClipAtATimeOnItsOwnChannel) {
    AudioSource& a = source("Audio/CarCrashSound");
    AudioSource& b = source("Audio/RaceSound", "Other");
    ASSERT_TRUE(AudioDevice::available());
    ASSERT_GE(a.channel(), 0);
    EXPECT_NE(a.channel(), b.channel());

    a.play();
    b.play();
    EXPECT_TRUE(Mix_Playing(a.channel()));
    // Mix_GetChunk tells the chunk last put on a channel, which proves that this clip was started
    // there and not merely that something is playing.
    EXPECT_EQ(Mix_GetChunk(a.channel()), a.clip()->chunk());
    a.setClip(AudioClip::load("Audio/ButtonClick"));
    a.play(); // replaces the crash on a's channel, leaves b alone
    EXPECT_EQ(Mix_GetChunk(a.channel()), a.clip()->chunk());
    EXPECT_TRUE(Mix_Playing(b.channel()));

    a.stop();
    EXPECT_FALSE(a.isPlaying());
    EXPECT_FALSE(Mix_Playing(a.channel()));
    EXPECT_TRUE(b.isPlaying());
}

TEST_F(AudioSourceTest, VolumeReachesTheChannelAtOnceAndIsKeptInRange) {
    AudioSource& a = source("Audio/MainMenu");
    a.setLoop(true);
    a.play();
    // clang-format off
    struct Case { float set; float kept; int mixer; };
    // The mixer's volume runs from 0 to 128, so 0.5 becomes 64. Input is clamped to 0..1 first:
    // 1.5 is kept as 1.0 and reaches the mixer as 128, and -0.2 becomes 0.
    const Case cases[] = {
        //  set     kept   mixer
        {   0.5f,   0.5f,  64  },
        {   0.0f,   0.0f,  0   },
        {   1.0f,   1.0f,  128 },
        {   1.5f,   1.0f,  128 },   // a slider overshoot is not an amplifier
        {  -0.2f,   0.0f,  0   },
    };
    // clang-format on
    for (const Case& c : cases) {
        a.setVolume(c.set);
        EXPECT_FLOAT_EQ(a.volume(), c.kept) << c.set;
        // A volume of -1 asks for the current value without changing it.
        EXPECT_EQ(Mix_Volume(a.channel(), -1), c.mixer) << c.set;
    }
}

TEST_F(AudioSourceTest, IsPlayingFollowsTheClipLengthUnlessItLoops) {
    AudioSource& a = source("Audio/ButtonClick"); // 40 ms
    AudioSource& b = source("Audio/ButtonClick", "Looper");
    b.setLoop(true);
    a.play();
    b.play();
    EXPECT_TRUE(a.isPlaying());
    // Six frames of 1/60 s pass the clip's 0.04 s, so the plain source is done while the looping
    // one goes on.
    step(6); // 0.1 s
    EXPECT_FALSE(a.isPlaying());
    EXPECT_TRUE(b.isPlaying());
}

TEST_F(AudioSourceTest, DisabledSourceIsSilentAndIgnoresPlayButKeepsItsSettings) {
    AudioSource& a = source("Audio/MainMenu");
    a.setLoop(true);
    a.setVolume(0.4f);
    a.play();
    a.setEnabled(false);
    EXPECT_FALSE(a.isPlaying());
    EXPECT_FALSE(Mix_Playing(a.channel()));
    a.play();
    a.playOneShot(AudioClip::load("Audio/ButtonClick"));
    EXPECT_FALSE(a.isPlaying());
    // Channel -1 counts the playing channels of the whole mixer, so this also catches a one-shot
    // that started on a channel other than the source's own.
    EXPECT_FALSE(Mix_Playing(-1));
    EXPECT_TRUE(a.loop());
    EXPECT_FLOAT_EQ(a.volume(), 0.4f);
    a.setEnabled(true);
    a.play();
    EXPECT_TRUE(a.isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlayAndGiveWayByPriority) {
    AudioSource& music = source("Audio/MainMenu");
    music.play();
    const AudioClipRef longClip = AudioClip::load("Audio/GamePlay");
    AudioSource& crowd = source("Audio/CrowdCheerSound", "Crowd");
    crowd.setPriority(100);
    for (int i = 0; i < AudioDevice::oneShotChannels; ++i) crowd.playOneShot(longClip);
    EXPECT_EQ(crowd.clip()->name(), "Audio/CrowdCheerSound.ogg"); // a one-shot leaves the clip alone
    EXPECT_TRUE(Mix_Playing(music.channel()));
    EXPECT_EQ(Mix_Playing(-1), 1 + AudioDevice::oneShotChannels);

    // Pool full: a less important source is refused, a more important one takes a channel.
    EXPECT_EQ(AudioDevice::oneShotChannel(200, &music), -1);
    EXPECT_GE(AudioDevice::oneShotChannel(5, &music), 0);

    crowd.stop();
    EXPECT_EQ(Mix_Playing(-1), 1); // the music, and nothing of the crowd's
}

TEST_F(AudioSourceTest, AStreamingSourcePlaysThroughTheOneMusicStream) {
    AudioSource& music = source("Audio/MainMenu");
    AudioSource& effects = source("Audio/ButtonClick", "Effects");
    music.setStreams(true);
    music.setLoop(true);
    music.setVolume(0.5f);
    music.play();
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_FALSE(Mix_Playing(music.channel())) << "streamed, not played from samples";
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
    music.setVolume(0.25f);
    effects.setVolume(1.0f); // only the stream's owner sets its volume
    // 0.25 of 128 is 32. Had the volume of the effects source reached the stream, this would read
    // 128.
    EXPECT_EQ(Mix_VolumeMusic(-1), 32);

    // Another streaming source takes the stream over; the first one's stop leaves it alone.
    AudioSource& jingle = source("Audio/LevelComplete", "Jingle");
    jingle.setStreams(true);
    jingle.play();
    // The jingle owns the stream by now, so this stop must not silence it.
    music.stop();
    EXPECT_TRUE(Mix_PlayingMusic());
    jingle.stop();
    EXPECT_FALSE(Mix_PlayingMusic());

    // Back to samples on its own channel: the stream it owned stops.
    music.play();
    // The play just above makes this source the stream's owner again after the jingle. Without it
    // the stream would already be silent, and the check that it stops would prove nothing.
    music.setStreams(false);
    music.play();
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_TRUE(Mix_Playing(music.channel()));
}

TEST_F(AudioSourceTest, RegisteredFieldsReadBackFromASceneFile) {
    load(R"({ "objects": [ { "name": "Speaker", "components": [
              { "type": "AudioSource", "enabled": false,
                "fields": { "clip": "Audio/IdleSound", "volume": 0.25, "loop": true, "priority": 7,
                            "stream": true } } ] } ] })");
    const ComponentType* type = TypeRegistry::get().find("AudioSource");
    ASSERT_TRUE(type);
    AudioSource* s = scene().find("Speaker")->getComponent<AudioSource>();
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->enabled());
    EXPECT_EQ(type->fields.at("clip").write(*s), "Audio/IdleSound.ogg");
    EXPECT_EQ(type->fields.at("volume").write(*s), 0.25);
    EXPECT_EQ(type->fields.at("loop").write(*s), true);
    EXPECT_EQ(type->fields.at("priority").write(*s), 7);
    EXPECT_EQ(type->fields.at("stream").write(*s), true);
    s->setEnabled(true);
    EXPECT_TRUE(callAction(*s, "play", {}));
    EXPECT_TRUE(s->isPlaying());
    EXPECT_TRUE(callAction(*s, "stop", {}));
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, ASourceThatOutlivesItsDeviceLeavesTheMixerAlone) {
    AudioSource& a = source("Audio/MainMenu");
    a.play();
    AudioDevice::shutdown(); // the app closing audio before the scene goes
    EXPECT_EQ(a.channel(), -1);
    // With the device closed, these calls have no channel to act on and must still return
    // normally.
    a.setVolume(0.5f);
    a.play();
    a.playOneShot(a.clip());
    a.stop();
    // A device is open again, so a channel number kept from the old one would now reach a real
    // channel.
    ASSERT_TRUE(AudioDevice::open());
    EXPECT_EQ(a.channel(), -1); // a channel of the old device is not one of the new
    Runtime::reset();           // tears the source down against the new device
}

TEST_F(AudioSourceTest, ClipsPlayTheirOwnSamplesInTheDeviceFormat) {
    ASSERT_TRUE(AudioDevice::open());
    for (int device = 0; device < 2; ++device) { // and again on a device opened anew
        int rate = 0, channels = 0;
        Uint16 format = 0;
        ASSERT_TRUE(Mix_QuerySpec(&rate, &format, &channels));
        const int frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
        // Mono and stereo, as WAV (played where the clip holds them) and as the Ogg Vorbis the
        // game ships (decoded by the mixer into its own chunk).
        for (const char* name :
             {"Audio/ButtonClick.wav", "Audio/MainMenu.wav", "Audio/ButtonClick", "Audio/MainMenu"}) {
            const AudioClipRef clip = AudioClip::load(name);
            Mix_Chunk* chunk = clip->chunk();
            ASSERT_TRUE(chunk) << name;
            const bool wav = std::string_view(name).ends_with(".wav");
            EXPECT_EQ(chunk->allocated, wav ? 0 : 1) << name << ": a WAV plays the clip's samples, not a copy";
            EXPECT_NEAR(double(chunk->alen / Uint32(frameBytes)) / rate, clip->seconds(), 1e-3)
                << name << ": in the device's format";
            EXPECT_EQ(clip->chunk(), chunk) << name << ": one chunk per device";
        }
        AudioDevice::shutdown();
        ASSERT_TRUE(AudioDevice::open());
    }
}

TEST_F(AudioSourceTest, AClipIsReadOnItsFirstPlayAndAFileGoneSinceStaysSilent) {
    test::TempDir dir;
    std::filesystem::create_directories(dir / "Audio");
    std::filesystem::copy_file(test::binaryDir() / "content" / "Audio" / "Danger.wav", dir / "Audio" / "Gone.wav");
    Content::setRoots({dir.path()});
    const AudioClipRef gone = AudioClip::load("Audio/Gone");
    // The roots are put back before the ASSERT below, which may leave the test early.
    Content::setRoots(Content::defaultRoots());
    ASSERT_TRUE(gone);
    EXPECT_GT(gone->seconds(), 0) << "known from the load";
    std::filesystem::remove(dir / "Audio" / "Gone.wav");
    // With a device open, the null chunks below can only come from the missing file.
    ASSERT_TRUE(AudioDevice::open());
    LogCapture log;
    EXPECT_EQ(gone->chunk(), nullptr);
    // The second request shows that the failure is remembered, as the log line must appear just
    // once.
    EXPECT_EQ(gone->chunk(), nullptr);
    EXPECT_EQ(log.count("it stays silent"), 1);
}

TEST_F(SilentAudioSourceTest, WithoutADeviceTheGameRunsSilentAfterOneLogLine) {
    // The capture starts before any source exists, since making one may already try the device and
    // write the line.
    LogCapture log;
    AudioSource& a = source("Audio/RaceSound");
    AudioSource& b = source("Audio/ButtonClick", "Other");
    EXPECT_FALSE(AudioDevice::available());
    EXPECT_EQ(log.count("the game runs silent"), 1);
    EXPECT_EQ(a.channel(), -1);
    a.play();
    b.playOneShot(a.clip());
    EXPECT_TRUE(a.isPlaying()); // game logic sees the same as with sound
    step(3);
    a.setVolume(0.3f);
    a.stop();
    EXPECT_FALSE(a.isPlaying());
    EXPECT_EQ(log.count("the game runs silent"), 1);
}

} // namespace
} // namespace nj

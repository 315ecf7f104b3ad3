/*
 * Checks how a name becomes a loaded clip, first directly and then through a scene field. The
 * direct tests use the build's own content for names, lengths and caching, then point the content
 * roots at a temporary folder of broken files, where a failed load gives an empty reference and an
 * error text. In a scene the same failure is thrown as a SceneError, so the load stops.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Content.h"
#include "engine/scene/SceneReader.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>

namespace nj {
namespace {

using AudioClipTest = test::SceneFixtureWith<audio::registerTypes>;

TEST_F(AudioClipTest, LoadsSynthesisedClipsByResourcePathAndCachesThem) {
    std::string error;
    const AudioClipRef menu = AudioClip::load("Audio/MainMenu", &error);
    ASSERT_TRUE(menu) << error;
    EXPECT_EQ(menu->name(), "Audio/MainMenu.ogg"); // the build's Ogg Vorbis copy before the WAV
    EXPECT_NEAR(menu->seconds(), 16.0, 1e-3);
    EXPECT_EQ(menu->channels(), 2);
    EXPECT_EQ(AudioClip::load("Audio/MainMenu.ogg"), menu); // the same clip, not read again
    // An extension in the name picks that file, so the lengths compared here come from two
    // separate files, to within a millisecond.
    const AudioClipRef wav = AudioClip::load("Audio/MainMenu.wav");
    ASSERT_TRUE(wav);
    EXPECT_NEAR(wav->seconds(), menu->seconds(), 1e-3) << "the encoder kept the clip's length";
    const AudioClipRef click = AudioClip::load("Audio/ButtonClick");
    ASSERT_TRUE(click);
    EXPECT_LT(click->seconds(), 0.08);
    EXPECT_EQ(click->channels(), 1);
}

TEST_F(AudioClipTest, RefusesWhatIsNotAClipOfTheContent) {
    test::TempDir dir;
    // Lies where "../Audio" would end up if the ".." were merely dropped; the table still expects
    // no clip for that path.
    std::ofstream(dir / "Audio.wav") << "RIFF but not really a wave file";
    std::filesystem::create_directories(dir / "Audio");
    std::ofstream(dir / "Audio" / "Broken.wav") << "RIFF....WAVEjunk";
    std::ofstream(dir / "Audio" / "Torn.ogg") << "OggS but torn off";
    Content::setRoots({dir.path()});

    // clang-format off
    struct Case { const char* path; const char* error; };
    // Names given without an extension are reported with one: .wav when no file exists, as for
    // Audio/Missing, and .ogg for Audio/Torn, where that is the file found.
    const Case cases[] = {
        //  path                    error names
        {   "Audio/Missing",        "no audio clip \"Audio/Missing.wav\""      },
        {   "Audio/Broken",         "\"Audio/Broken.wav\" is not a readable WAV" },
        {   "Audio/Torn",           "\"Audio/Torn.ogg\" is not a readable Ogg" },
        {   "../Audio",             "no audio clip"                            },   // climbs out of the content
        {   "/etc/passwd",          "no audio clip"                            },
    };
    // clang-format on
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(AudioClip::load(c.path, &error)) << c.path;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.path << ": " << error;
    }
}

TEST_F(AudioClipTest, SceneFieldNamesTheClipAndABadOneStopsTheLoadWithItsPath) {
    load(R"({ "objects": [ { "name": "Speaker", "components": [
              { "type": "AudioSource", "fields": { "clip": "Audio/Danger", "volume": 0.5, "loop": true, "priority": 3 } } ] } ] })");
    AudioSource* source = scene().find("Speaker")->getComponent<AudioSource>();
    ASSERT_TRUE(source);
    ASSERT_TRUE(source->clip());
    EXPECT_EQ(source->clip()->name(), "Audio/Danger.ogg");
    EXPECT_FLOAT_EQ(source->volume(), 0.5f);
    EXPECT_TRUE(source->loop());
    EXPECT_EQ(source->priority(), 3);
    // Writing gives the resolved name with its extension, not the "Audio/Danger" the scene was
    // loaded with.
    EXPECT_EQ(FieldCodec<AudioClipRef>::write(source->clip()), "Audio/Danger.ogg");

    SceneReader reader;
    const std::string broken = R"({ "objects": [ { "name": "Speaker", "components": [
              { "type": "AudioSource", "fields": { "clip": "Audio/Nope" } } ] } ] })";
    // Caught by hand because the message is checked too: it must lead from the scene file to the
    // field to the clip. Without the ADD_FAILURE a load that threw nothing would pass.
    try {
        reader.buildSceneFromText(broken, "scenes/Broken.json");
        ADD_FAILURE() << "a missing clip must stop the load";
    } catch (const SceneError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("scenes/Broken.json"), std::string::npos) << what;
        EXPECT_NE(what.find("clip"), std::string::npos) << what;
        EXPECT_NE(what.find("Audio/Nope.wav"), std::string::npos) << what;
    }
}

} // namespace
} // namespace nj

// What the player hears: the mixer's output captured with SDL's disk audio driver, which writes
// the mixed stream to a file at the pace a sound card would take it.
#include "game/audio/SoundManager.h"

#include "tests/game/audio/SoundSceneFixture.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace nj {
namespace {

using Samples = std::vector<std::int16_t>;

constexpr int kFrameBytes = 4; // 16-bit stereo, as the device is opened

Samples readRaw(const std::filesystem::path& file, std::uintmax_t from, std::uintmax_t to) {
    std::ifstream in(file, std::ios::binary);
    in.seekg(std::streamoff(from));
    Samples s(std::size_t(to - from) / 2);
    in.read(reinterpret_cast<char*>(s.data()), std::streamsize(s.size() * 2));
    return s;
}

// The 16-bit samples of a synthesised clip (its header is the plain 44-byte one).
Samples clipSamples(const char* name) {
    const auto file = test::binaryDir() / "content" / "Audio" / (std::string(name) + ".wav");
    return readRaw(file, 44, std::filesystem::file_size(file));
}

double energy(const Samples& s, std::size_t from = 0) {
    double e = 0;
    for (std::size_t i = from; i < s.size(); ++i) e += double(s[i]) * s[i];
    return e;
}

class SoundOutputTest : public test::SoundSceneFixture {
protected:
    SoundOutputTest() {
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    }
    ~SoundOutputTest() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::unsetenv("SDL_DISKAUDIOFILE");
    }

    std::uintmax_t written() const {
        std::error_code ec;
        const auto n = std::filesystem::file_size(file, ec);
        return ec ? 0 : n - n % kFrameBytes;
    }
    /// Lets `seconds` of real time pass while the device plays; returns what it wrote since
    /// `from` (a written() taken earlier), without the first `settleSeconds` (what the file
    /// and the device still had buffered from before).
    Samples listen(double seconds, double settleSeconds) { return listenSince(written(), seconds, settleSeconds); }
    Samples listenSince(std::uintmax_t from, double seconds, double settleSeconds) {
        SDL_Delay(Uint32(seconds * 1000));
        const std::uintmax_t settle = std::uintmax_t(settleSeconds * AudioDevice::sampleRate) * kFrameBytes;
        const std::uintmax_t to = written();
        return to > from + settle ? readRaw(file, from + settle, to) : Samples{};
    }

    test::TempDir dir;
    std::string file = (dir / "mix.raw").string();
};

TEST_F(SoundOutputTest, MenuMusicAtTheStoredVolumeThenSilenceWhenTheMusicSwitchGoesOff) {
    Prefs::setFloat("MusicVolume", 0.5f);
    SoundManager& manager = open("Casel");
    ASSERT_TRUE(AudioDevice::available());
    SoundManager::PlaySound(NameOfSounds::MainMenu, 1);
    step(); // after the frame the stored volume applies

    const Samples heard = listen(0.6, 0.15);
    ASSERT_GT(heard.size(), 2000u);
    // At half volume the mixer writes every sample of the clip halved: find where in the clip
    // the device was, then check all that was heard against it.
    const Samples music = clipSamples("MainMenu");
    auto halved = [&](std::size_t i) { return music[i] * 64 / 128; };
    auto matchesFrom = [&](std::size_t offset, std::size_t count) {
        for (std::size_t k = 0; k < count; ++k)
            if (std::abs(heard[k] - halved(offset + k)) > 1) return false;
        return true;
    };
    std::size_t offset = 0;
    const std::size_t searchEnd = 3 * 2 * AudioDevice::sampleRate;
    while (offset < searchEnd && !matchesFrom(offset, 256)) offset += 2;
    ASSERT_LT(offset, searchEnd) << "the output is not the menu music at half volume";
    EXPECT_TRUE(matchesFrom(offset, heard.size()));
    EXPECT_GT(energy(heard), 0.0);

    manager.toggleMusic();
    step();
    const Samples after = listen(0.5, 0.15);
    ASSERT_GT(after.size(), 2000u);
    EXPECT_EQ(energy(after), 0.0) << "music still heard after the music switch went off";
}

TEST_F(SoundOutputTest, AClickCutsTheEffectChannelButTheWarningPlaysOn) {
    Prefs::setInt("Music", 0);
    open("Casel");
    const double click = 2 * energy(clipSamples("ButtonClick")); // mono clips play on both sides
    const double warning = 2 * energy(clipSamples("Danger"));

    // Marked before the play calls, so nothing of the sounds is written before the mark.
    std::uintmax_t mark = written();
    SoundManager::PlaySound(NameOfSounds::RaceSound, 1);
    SoundManager::PlaySound(NameOfSounds::ButtonClick, 1);
    step();
    const double raceThenClick = energy(listenSince(mark, 0.5, 0.0));
    EXPECT_GT(raceThenClick, 0.5 * click);
    EXPECT_LT(raceThenClick, 1.5 * click) << "the race sound went on under the click";

    mark = written();
    SoundManager::PlaySound(NameOfSounds::Danger, 1);
    SoundManager::PlaySound(NameOfSounds::ButtonClick, 1);
    step();
    const double warningAndClick = energy(listenSince(mark, 0.6, 0.0));
    EXPECT_GT(warningAndClick, 0.9 * warning) << "the click stopped the warning";
    EXPECT_LT(warningAndClick, 1.2 * (warning + click));
}

} // namespace
} // namespace nj

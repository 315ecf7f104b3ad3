#include "tools/synth/Catalogue.h"

#include "tests/support/TestPaths.h"
#include "tools/synth/Level.h"
#include "tools/synth/Oscillator.h"
#include "tools/synth/WavWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace nj::synth {
namespace {

// How far the step from the last sample into the first departs from the signal's own motion:
// the seam's second difference over the 99.9th percentile of all second differences in the
// clip. A seamless loop reads at most 1; a cut mid-wave reads far above it.
double seamRoughness(const Signal& s) {
    const std::size_t n = s.size();
    auto second = [&](std::size_t i) { return std::fabs(s[(i + 2) % n] - 2.0 * s[(i + 1) % n] + s[i]); };
    std::vector<double> inside;
    for (std::size_t i = 0; i + 2 < n; ++i) inside.push_back(second(i));
    std::nth_element(inside.begin(), inside.begin() + long(inside.size() * 999 / 1000), inside.end());
    const double typical = std::max(1e-9, inside[inside.size() * 999 / 1000]);
    return std::max(second(n - 2), second(n - 1)) / typical;
}

// Each clip rendered once for the whole suite: rendering is the slow part.
class Catalogue : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        for (const Recipe& r : catalogue()) clips()[std::string(r.name)] = renderClip(r, 1);
    }
    static std::map<std::string, Clip>& clips() {
        static std::map<std::string, Clip> rendered;
        return rendered;
    }
};

TEST_F(Catalogue, HoldsOneClipPerSoundIdentifierInEnumerationOrder) {
    const char* identifiers[] = {"MainMenu",  "GamePlay",        "ButtonClick",   "PlayerUnlock", "LevelComplete",
                                 "LevelFail", "CrowdCheerSound", "CrowdOhhSound", "Danger",       "RaceSound",
                                 "IdleSound", "CarCrashSound",   "CoinGainSound", "EmptySound"};
    ASSERT_EQ(catalogue().size(), std::size(identifiers));
    for (std::size_t i = 0; i < std::size(identifiers); ++i) EXPECT_EQ(catalogue()[i].name, identifiers[i]);
}

TEST_F(Catalogue, SameSeedGivesTheSameBytesAndAnotherSeedDoesNot) {
    for (const Recipe& r : catalogue()) {
        EXPECT_EQ(encodeWav(renderClip(r, 1)), encodeWav(clips()[std::string(r.name)])) << r.name;
    }
    // The noisy ones must really depend on the seed.
    for (const char* name : {"CrowdCheerSound", "CarCrashSound", "IdleSound"}) {
        const auto r =
            std::find_if(catalogue().begin(), catalogue().end(), [&](const Recipe& x) { return x.name == name; });
        EXPECT_NE(encodeWav(renderClip(*r, 2)), encodeWav(clips()[name])) << name;
    }
}

TEST_F(Catalogue, EveryClipPeaksAtMostOneDbBelowFullScaleAndReachesItsLoudness) {
    for (const Recipe& r : catalogue()) {
        const Clip& clip = clips()[std::string(r.name)];
        // Measured on the 16-bit samples that reach the file.
        Clip stored = clip;
        for (Signal& ch : stored.channels)
            for (float& x : ch) x = float(std::lround(x * 32767.0f)) / 32767.0f;
        const Level level = measure(stored);
        EXPECT_LE(level.peakDb, kPeakCeilingDb) << r.name;
        // Either the loudness target is met, or the peak ceiling is what stopped it.
        const bool atTarget = std::fabs(level.loudnessDb - r.loudnessDb) < 0.1;
        const bool peakLimited = level.peakDb > kPeakCeilingDb - 0.1 && level.loudnessDb < r.loudnessDb;
        EXPECT_TRUE(atTarget || peakLimited)
            << r.name << ": loudness " << level.loudnessDb << ", peak " << level.peakDb;
    }
}

TEST_F(Catalogue, MusicAndEnginesLoopWithoutASeamAndOneShotsStartAndEndSilent) {
    const std::map<std::string, bool> loops = {
        {"MainMenu", true}, {"GamePlay", true}, {"IdleSound", true}, {"RaceSound", true}};
    for (const Recipe& r : catalogue()) {
        const Clip& clip = clips()[std::string(r.name)];
        EXPECT_EQ(clip.loops, loops.count(std::string(r.name)) == 1) << r.name;
        for (const Signal& ch : clip.channels) {
            if (clip.loops) {
                EXPECT_LE(seamRoughness(ch), 1.0) << r.name;
            } else {
                EXPECT_LT(std::fabs(ch.front()), 1e-3) << r.name;
                EXPECT_LT(std::fabs(ch.back()), 1e-3) << r.name;
            }
        }
    }
}

TEST(SeamRoughness, FlagsALoopCutMidWave) {
    Signal closed(framesFor(1.0)), cut(framesFor(1.0));
    for (std::size_t i = 0; i < closed.size(); ++i) {
        closed[i] = float(std::sin(kTau * 440.0 * double(i) / kSampleRate)); // 440 whole cycles
        cut[i] = float(std::sin(kTau * 440.25 * double(i) / kSampleRate));   // ends a quarter cycle early
    }
    EXPECT_LE(seamRoughness(closed), 1.0);
    EXPECT_GT(seamRoughness(cut), 10.0);
}

TEST_F(Catalogue, LengthsSuitWhereTheGamePlaysThem) {
    // clang-format off
    struct Case { const char* name; double minSeconds, maxSeconds; };
    const Case cases[] = {
        //  name               min    max
        {   "MainMenu",        15.0,  17.0 },   // about 16 s music loops
        {   "GamePlay",        14.5,  17.0 },
        {   "ButtonClick",     0.01,  0.08 },   // crisp: under 80 ms
        {   "Danger",          0.1,   0.5  },   // once per countdown second
        {   "LevelComplete",   1.0,   4.0  },   // short jingles
        {   "LevelFail",       1.0,   4.0  },
        {   "CoinGainSound",   0.2,   1.0  },   // repeated while the coins count up
    };
    // clang-format on
    for (const Case& c : cases) {
        const double s = clips()[c.name].seconds();
        EXPECT_GE(s, c.minSeconds) << c.name;
        EXPECT_LE(s, c.maxSeconds) << c.name;
    }
}

TEST_F(Catalogue, WriteAllWritesEveryClipNamedAfterItsIdentifier) {
    nj::test::TempDir dir;
    ASSERT_EQ(writeAll(dir / "Audio", 1), 0);
    for (const Recipe& r : catalogue()) {
        const auto file = dir / "Audio" / (std::string(r.name) + ".wav");
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        std::ifstream in(file, std::ios::binary);
        const std::vector<std::uint8_t> onDisk{std::istreambuf_iterator<char>(in), {}};
        EXPECT_EQ(onDisk, encodeWav(clips()[std::string(r.name)])) << r.name;
    }
}

} // namespace
} // namespace nj::synth

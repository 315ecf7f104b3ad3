/*
 * Checks the encoder's bytes and the file writer's result separately. Two small readers pull
 * integers and four-letter tags out of the encoded vector, and the tests compare them with a
 * 44-byte header followed by 16-bit samples. The last test takes the encoder's output as the
 * reference for what lands on disk, so it relies on the first two for the format itself.
 */
#include "tools/synth/WavWriter.h"

#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace nj::synth {
namespace {

// Builds the value from its lowest byte up: 44 AC 00 00 (hex) gives 0xAC44, which is 44100. It
// holds at most four bytes, and the indexing is unchecked, so the caller must know that `at +
// bytes` lies within the vector.
std::uint32_t le(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= std::uint32_t(b[at + i]) << (8 * i);
    return v;
}

std::string tag(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::string(b.begin() + long(at), b.begin() + long(at) + 4);
}

TEST(WavWriter, WritesA16BitPcmHeaderThatMatchesTheData) {
    const Clip clip = Clip::stereo(Signal(10, 0.0f), Signal(10, 0.0f));
    const std::vector<std::uint8_t> b = encodeWav(clip);
    // An ASSERT, since the reads below would run past a shorter vector. Ten frames of two channels
    // at two bytes make 40 bytes of data, so 84 in all, and the RIFF size is 76 because it leaves
    // out its own tag and size field.
    ASSERT_EQ(b.size(), 44u + 10 * 2 * 2);
    EXPECT_EQ(tag(b, 0), "RIFF");
    EXPECT_EQ(le(b, 4, 4), b.size() - 8);
    EXPECT_EQ(tag(b, 8), "WAVE");
    EXPECT_EQ(tag(b, 12), "fmt ");
    EXPECT_EQ(le(b, 16, 4), 16u);        // chunk size
    EXPECT_EQ(le(b, 20, 2), 1u);         // PCM
    EXPECT_EQ(le(b, 22, 2), 2u);         // channels
    EXPECT_EQ(le(b, 24, 4), 44100u);     // sample rate
    EXPECT_EQ(le(b, 28, 4), 44100u * 4); // bytes per second
    EXPECT_EQ(le(b, 32, 2), 4u);         // bytes per frame
    EXPECT_EQ(le(b, 34, 2), 16u);        // bits
    EXPECT_EQ(tag(b, 36), "data");
    EXPECT_EQ(le(b, 40, 4), 40u);
}

TEST(WavWriter, RoundsAndClampsSamples) {
    // clang-format off
    struct Case { float in; std::int16_t out; };
    const Case cases[] = {
        //  in        stored
        {   0.0f,     0      },
        {   0.5f,     16384  },   // 16383.5 rounds away from zero
        {  -0.5f,    -16384  },
        {   1.0f,     32767  },
        {  -1.0f,    -32767  },   // symmetric: -32768 is never written
        {   1.7f,     32767  },   // beyond full scale clamps instead of wrapping
        {  -3.0f,    -32767  },
    };
    // clang-format on
    Signal s;
    for (const Case& c : cases) s.push_back(c.in);
    const std::vector<std::uint8_t> b = encodeWav(Clip::mono(s));
    // Mono samples sit two bytes apart after the header. `le` returns them unsigned, and the cast
    // brings the sign back: -16384 is stored as 0xC000, read as 49152, and becomes -16384 again.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(std::int16_t(le(b, 44 + 2 * i, 2)), cases[i].out) << cases[i].in;
}

TEST(WavWriter, WritesTheFileOrReportsFailure) {
    nj::test::TempDir dir;
    const Clip clip = Clip::mono(Signal{0.25f, -0.25f});
    ASSERT_TRUE(writeWav(dir / "a.wav", clip));
    std::ifstream in(dir / "a.wav", std::ios::binary);
    // Stream buffer iterators take each byte as it is; formatted reading would skip bytes that
    // look like white space.
    const std::vector<std::uint8_t> onDisk{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(onDisk, encodeWav(clip));
    EXPECT_FALSE(std::filesystem::exists(dir / "a.wav.part"));

    // A missing parent folder has to give false, and the writer must not create the folder on the
    // way.
    EXPECT_FALSE(writeWav(dir / "missing-folder" / "b.wav", clip));
    EXPECT_FALSE(std::filesystem::exists(dir / "missing-folder"));
}

} // namespace
} // namespace nj::synth

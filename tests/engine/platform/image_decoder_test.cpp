#include "engine/platform/ImageDecoder.h"

#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

namespace nj {
namespace {

TEST(ImageDecoder, RefusesWhatIsTooBigOrNotAnImageBeforeDecoding) {
    // clang-format off
    struct Case { std::string bytes; ImageLimits limits; std::string errorPart; };
    // clang-format on
    const std::string png = test::solidPng(30, 20);
    // clang-format off
    const Case cases[] = {
        //  bytes                      limits             error mentions
        { "",                          {},                "empty"              },
        { "<html>not an image</html>", {},                "does not decode"    },
        { "GIF89a not really",         {},                "does not decode"    }, // only PNG and JPEG are read
        { png.substr(0, png.size()/2), {},                "does not decode"    }, // cut off mid-stream
        { png,                         {png.size() - 1, 4096}, "larger than"   }, // encoded size over the limit
        { png,                         {1u << 20, 29},    "30x20, above 29x29" }, // width over the side limit
        { test::solidPng(1, 4097),     {},                "1x4097"             },
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.errorPart);
        DecodedImage d = decodeImage(c.bytes, c.limits);
        EXPECT_NE(d.error.find(c.errorPart), std::string::npos) << d.error;
        EXPECT_TRUE(d.image.empty());
        EXPECT_TRUE(d.image.pixels.empty());
    }
}

TEST(ImageDecoder, AnEmptyDataChunkFoundByTheFuzzerIsRefusedCleanly) {
    // A PNG whose first IDAT chunk is empty made the decoder copy zero bytes from a null buffer.
    const std::string bytes(
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x04\x00\x00\x00\x03\x08\x06\x00"
        "\x00\x00\xb4\xf4\xae\xc6\x00\x00\x00\x00\x49\x44\x41\x54\x78\x9c\x63\x38\xa1\xa1\x4b\x00\x00\x00\x10\x14\x00"
        "\x00\x7b\xf1\x19\x00\x00\x0d\x49\x89\x00\x42\x60\x82",
        67);
    EXPECT_NE(decodeImage(bytes).error, "");
}

TEST(ImageDecoder, AChunkClaimingMoreBytesThanTheFileHasIsRefusedBeforeAllocating) {
    // Found by the fuzzer: 90 bytes whose second chunk claims 2 GiB made the decoder allocate it.
    const std::string bytes(
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x04\x00\x00\x00\x03\x08\x06\x00"
        "\x00\x00\xb4\xf4\xae\xc6\x00\x00\x00\x12\x49\x44\x41\x54\x78\x61\x9d\xc7\x5e\x0a\x1a\x0a\x00\x00\x00\x0d\x49"
        "\x48\x44\x52\x00\x00\x00\x12\x49\x44\x41\x00\x00\x12\x49\x44\x41\x54\xae\x42\x60\x82",
        75);
    EXPECT_NE(decodeImage(bytes).error.find("chunk runs past the end"), std::string::npos);
}

TEST(ImageDecoder, JpegDecodesWithinTheSameLimits) {
    DecodedImage d = decodeImage(test::solidJpeg(64, 48));
    ASSERT_EQ(d.error, "");
    EXPECT_EQ(d.image.width, 64);
    EXPECT_EQ(d.image.height, 48);
    ASSERT_EQ(d.image.pixels.size(), 64u * 48u * 4u);
    EXPECT_NEAR(d.image.pixels[0], 200, 4);
    EXPECT_EQ(d.image.pixels[3], 255);

    const std::string jpeg = test::solidJpeg(64, 48);
    EXPECT_NE(decodeImage(jpeg, {1u << 20, 63}).error.find("64x48, above 63x63"), std::string::npos);
    EXPECT_NE(decodeImage(jpeg.substr(0, jpeg.size() / 2)).error.find("does not decode"), std::string::npos);
    // The table that made stb_image write past its end.
    const std::string hostile(
        "\xff\xff\xff\xff\xff\xff\xff\xd8\xff\xc4\xc4\x1b\x00\xc4\xc4\xc4\xc4\xc4\xc4"
        "\xc4\xc4\xc4\xc4\xc4\x00\xff\xd8\xff\xef\x00\x03\x08\x06\x00\x00\x00\x40\x28\x00\x40\x28\x00\x00",
        40);
    EXPECT_NE(decodeImage(hostile).error, "");
}

TEST(ImageDecoder, GivesFourChannelsAtTheLimits) {
    DecodedImage d = decodeImage(test::solidPng(4096, 2, 1, 2, 3));
    ASSERT_EQ(d.error, "");
    EXPECT_EQ(d.image.width, 4096);
    EXPECT_EQ(d.image.height, 2);
    ASSERT_EQ(d.image.pixels.size(), 4096u * 2u * 4u);
    EXPECT_EQ(d.image.pixels[4 * 4095 + 2], 3);
    EXPECT_EQ(d.image.pixels[4 * 4095 + 3], 255);
}

} // namespace
} // namespace nj

#include "engine/platform/ImageDecoder.h"

#include "tests/support/TestImages.h"

#include <gtest/gtest.h>

namespace nj {
namespace {

TEST(ImageDecoder, RefusesWhatIsTooBigOrNotAnImageBeforeDecoding) {
    struct Case { std::string bytes; ImageLimits limits; std::string errorPart; };
    const std::string png = test::solidPng(30, 20);
    const Case cases[] = {
        //  bytes                      limits             error mentions
        { "",                          {},                "empty"              },
        { "<html>not an image</html>", {},                "does not decode"    },
        { "GIF89a not really",         {},                "above 4096x4096"    }, // a header claiming 28192x29807
        { png.substr(0, png.size()/2), {},                "does not decode"    }, // cut off mid-stream
        { png,                         {png.size() - 1, 4096}, "larger than"   }, // encoded size over the limit
        { png,                         {1u << 20, 29},    "30x20, above 29x29" }, // width over the side limit
        { test::solidPng(1, 4097),     {},                "1x4097"             },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.errorPart);
        DecodedImage d = decodeImage(c.bytes, c.limits);
        EXPECT_NE(d.error.find(c.errorPart), std::string::npos) << d.error;
        EXPECT_TRUE(d.image.empty());
        EXPECT_TRUE(d.image.pixels.empty());
    }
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

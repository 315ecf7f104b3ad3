/*
 * Checks how a banner answer is read from text, with no scene or platform: a strict whole-number
 * reader, and a JSON reader that returns the fields it reached together with an error text.
 */
#include "game/services/BannerAnswer.h"

#include <gtest/gtest.h>

namespace nj {
namespace {

TEST(BannerAnswer, WholeNumbersAreReadStrictly) {
    // clang-format off
    struct Case { const char* text; std::optional<int> value; };
    // 2147483647 is the largest 32-bit int; one more must give no value instead of wrapping to a
    // negative number.
    const Case cases[] = {
        //  text            value
        { "42",             42           },
        { " -7 ",           -7           }, // spaces and a sign are fine
        { "+5",             5            },
        { "2147483647",     2147483647   },
        { "2147483648",     std::nullopt }, // beyond int
        { "12.0",           std::nullopt },
        { "0x10",           std::nullopt },
        { "1e3",            std::nullopt },
        { "",               std::nullopt },
        { "-",              std::nullopt },
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(parseWholeNumber(c.text), c.value) << c.text;
}

TEST(BannerAnswer, TextFormsAndWhereReadingStops) {
    BannerAnswer a = parseBannerAnswer(R"({"link": 12, "banner_id": 5, "image": "http://i"})");
    EXPECT_EQ(a.link, "12"); // a number's text form
    EXPECT_EQ(a.bannerId, 5);
    EXPECT_EQ(a.image, "http://i");
    EXPECT_EQ(a.error, "");

    // 5.5 is no whole number, so reading stops there: the link before it is kept, and the image
    // after it stays unset although it is valid.
    a = parseBannerAnswer(R"({"link": "http://l", "banner_id": 5.5, "image": "http://i"})");
    EXPECT_EQ(a.link, "http://l");
    EXPECT_FALSE(a.bannerId);
    EXPECT_FALSE(a.image);

    // Nesting this deep could exhaust the stack of a recursive reader, so it must come back as an
    // error.
    a = parseBannerAnswer(std::string(100000, '[') + std::string(100000, ']'));
    EXPECT_EQ(a.error, "answer is nested too deeply");
}

} // namespace
} // namespace nj

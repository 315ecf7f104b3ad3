// Floats to and from text: the whole text or nothing, in the C locale, and the shortest text
// that reads back to the same bits (what the store's `prefs get` prints and `prefs set` reads).
#include "engine/core/FloatText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace nj {
namespace {

TEST(FloatTextTest, ReadsOnlyAWholeDecimalNumber) {
    struct Case {
        const char* text;
        bool reads;
        double value;
    };
    // clang-format off
    const Case cases[] = {
        // text       reads    value
        {"1.5",       true,    1.5},
        {"-2e3",      true,    -2000},
        {"0.1",       true,    0.1},
        {".5",        true,    0.5},
        {"1",         true,    1},
        {"",          false,   0},     // nothing
        {"+1",        false,   0},     // a sign prefix is not part of a number here
        {" 1",        false,   0},     // nor is space before it
        {"1 ",        false,   0},     // or after it
        {"1.5x",      false,   0},     // trailing characters
        {"0x10",      false,   0},     // hexadecimal is not decimal
        {"1,5",       false,   0},     // a comma is no decimal point, whatever the locale
    };
    // clang-format on
    for (const Case& c : cases) {
        double d = -99;
        EXPECT_EQ(readFloat(c.text, d), c.reads) << '"' << c.text << '"';
        if (c.reads) {
            EXPECT_DOUBLE_EQ(d, c.value) << '"' << c.text << '"';
        }
        float f = -99;
        EXPECT_EQ(readFloat(c.text, f), c.reads) << '"' << c.text << '"';
        if (c.reads) {
            EXPECT_FLOAT_EQ(f, float(c.value)) << '"' << c.text << '"';
        }
    }
}

TEST(FloatTextTest, InfinitiesAndNanReadAsTheyAre) {
    double d = 0;
    ASSERT_TRUE(readFloat("inf", d));
    EXPECT_TRUE(std::isinf(d));
    ASSERT_TRUE(readFloat("nan", d));
    EXPECT_TRUE(std::isnan(d));
}

TEST(FloatTextTest, WritesTheShortestTextThatReadsBackBitForBit) {
    struct Case {
        float value;
        const char* text;
    };
    // clang-format off
    const Case cases[] = {
        // value              text
        {0.1f,                "0.1"},       // not 0.100000001
        {1.0f,                "1"},
        {0.75f,               "0.75"},
        {-2.5f,               "-2.5"},
        {1e-3f,               "0.001"},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(writeFloat(c.value), c.text);
    for (float v : {0.3f, 1.0f / 3, 16777217.0f, std::numeric_limits<float>::min(), 3.4e38f, -0.0f}) {
        float back = 0;
        ASSERT_TRUE(readFloat(writeFloat(v), back)) << writeFloat(v);
        EXPECT_EQ(std::memcmp(&back, &v, sizeof v), 0) << writeFloat(v);
    }
}

} // namespace
} // namespace nj

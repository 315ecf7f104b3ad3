// Text: the TrueType font, line breaking, shrinking to fit, alignment, and broken UTF-8.
#include "engine/core/Content.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace nj {
namespace {

class TextTest : public ::testing::Test {
protected:
    TextTest() { Content::setRoots(Content::defaultRoots()); }
    // Member initialisers run before the constructor body, so the content roots are set inside
    // this expression, ahead of the load; the comma operator then yields the font. A failed load
    // leaves the pointer empty, so tests that use it assert it first.
    std::shared_ptr<Font> font = (Content::setRoots(Content::defaultRoots()), Font::load("Fonts/Lato-Black.ttf"));
    UiElement at(Rect r) { return {nullptr, r, {1, 1}}; }
};

TEST_F(TextTest, FontLoadsAndMeasuresWithKerning) {
    ASSERT_TRUE(font);
    EXPECT_GT(font->measure("COINS", 48), font->measure("COIN", 48));
    EXPECT_NEAR(font->measure("8888", 96), 2 * font->measure("8888", 48), 0.5f);
    EXPECT_GT(font->lineHeight(48), 48 * 0.9f);
}

TEST_F(TextTest, WrapsAtSpacesAndKeepsNewlines) {
    ASSERT_TRUE(font);
    Text t;
    t.wrap = true;
    t.text = "WATCH A VIDEO TO GET\n100 COINS";
    // One unit more than the first three words need: "WATCH A VIDEO" fits, but "TO" has to move
    // down. The newline in the text then ends the second line early, although "100" could still
    // have fitted by width.
    const float width = font->measure("WATCH A VIDEO", 40) + 1;
    EXPECT_EQ(t.lines(*font, 40, width), (std::vector<std::string>{"WATCH A VIDEO", "TO GET", "100 COINS"}));
    t.wrap = false;
    EXPECT_EQ(t.lines(*font, 40, width).size(), 2u);
}

TEST_F(TextTest, LongLabelShrinksIntoItsRectangle) {
    ASSERT_TRUE(font);
    Text t;
    t.text = "1234567890";
    t.fontSize = 100;
    t.alignment = {0, 0};
    UiDrawList out;
    t.draw(at({0, 0, 200, 200}), out);
    // One entry per digit and no shadows, so the last entry is the rightmost digit and its right
    // edge is the end of the label.
    ASSERT_EQ(out.size(), 10u);
    EXPECT_LE(out.back().rect.x + out.back().rect.w, 200.5f);
    t.shrinkToFit = false;
    out.clear();
    t.draw(at({0, 0, 200, 200}), out);
    EXPECT_GT(out.back().rect.x + out.back().rect.w, 300.0f);
}

TEST_F(TextTest, AlignmentPlacesTheInkInTheRectangle) {
    ASSERT_TRUE(font);
    Text t;
    t.text = "88";
    t.fontSize = 50;
    const Rect box{100, 100, 400, 200};
    // Measures the ink from the left of the first digit to the right of the last. The height comes
    // from the first digit alone, which is enough because both are the same character on one line.
    auto inkOf = [&](TextAlign a) {
        t.alignment = a;
        UiDrawList out;
        t.draw(at(box), out);
        return Rect{out.front().rect.x, out.front().rect.y, out.back().rect.x + out.back().rect.w - out.front().rect.x,
                    out.front().rect.h};
    };
    // The box spans 100 to 500 across and 100 to 300 down, so its centre is (300, 200). The
    // tolerances allow for the gap between a glyph's ink and its line box.
    const Rect left = inkOf({0, 0}), centre = inkOf({1, 1}), right = inkOf({2, 2});
    EXPECT_NEAR(left.x, 100, 6);
    EXPECT_NEAR(centre.center().x, 300, 3);
    EXPECT_NEAR(centre.center().y, 200, 6);
    EXPECT_NEAR(right.x + right.w, 500, 6);
    EXPECT_NEAR(right.y + right.h, 300, 12);
}

TEST_F(TextTest, ShadowsGoUnderEveryFace) {
    ASSERT_TRUE(font);
    Text t;
    t.text = "AB";
    t.shadowColor = {0, 0, 0, 0.5f};
    UiDrawList out;
    t.draw(at({0, 0, 400, 100}), out);
    // Two letters give two shadows and two faces. Both shadows come first, so the shadow of B
    // cannot darken the face of A.
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0].color, Color(0, 0, 0, 0.5f));
    EXPECT_EQ(out[1].color, Color(0, 0, 0, 0.5f));
    EXPECT_EQ(out[3].color, t.color);
}

TEST_F(TextTest, BrokenUtf8BecomesReplacementCharacters) {
    EXPECT_EQ(decodeUtf8("a\xC3\xA9"), (std::vector<std::uint32_t>{'a', 0xE9}));
    // The literal is split because a hex escape takes in every hex digit after it, and "b" is one.
    EXPECT_EQ(decodeUtf8("\xFF"
                         "b"),
              (std::vector<std::uint32_t>{0xFFFD, 'b'}));
    // A three-byte sequence cut off after two bytes gives one replacement character, not one for
    // each byte.
    EXPECT_EQ(decodeUtf8("\xE2\x82"), (std::vector<std::uint32_t>{0xFFFD}));
}

TEST_F(TextTest, MissingOrBrokenFontGivesNothingAndNoCrash) {
    EXPECT_FALSE(Font::load("Fonts/NoSuchFont.ttf"));
    EXPECT_FALSE(Font::fromBytes({'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't', '!', '!'}, "junk"));
    Text t;
    t.font = "Fonts/NoSuchFont.ttf";
    t.text = "X";
    UiDrawList out;
    t.draw(at({0, 0, 100, 100}), out);
    EXPECT_TRUE(out.empty());
}

} // namespace
} // namespace nj

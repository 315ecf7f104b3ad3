// The win panel's card: the stars light one by one up to those earned, beside the press's
// offset, and the win of a theme's last level says the theme is complete, with its stars and
// the theme that opens (after the last theme, every level won with every star counted).
#include "game/play/WinSummary.h"

#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/SceneFixture.h"

#include <limits>

namespace nj {
namespace {

// The "#" references wire the card's fields to its children by id. Card and Line both start
// inactive: the stars begin to fill when the card is shown, and the theme line appears only if
// something switches it on.
constexpr const char* cardScene = R"({ "objects": [ { "name": "Canvas", "components": [ { "type": "Canvas" } ],
  "children": [ { "name": "Card", "active": false, "components": [ { "type": "WinSummary", "fields": {
      "starImages": ["#s0", "#s1", "#s2"], "title": "#title", "pressOffset": "#offset", "themeLine": "#line" } } ],
    "children": [
      { "id": "s0", "name": "S0", "components": [ { "type": "Image" } ] },
      { "id": "s1", "name": "S1", "components": [ { "type": "Image" } ] },
      { "id": "s2", "name": "S2", "components": [ { "type": "Image" } ] },
      { "id": "title", "name": "Title", "components": [ { "type": "Text", "fields": { "text": "LEVEL COMPLETE!" } } ] },
      { "id": "offset", "name": "Offset", "components": [ { "type": "Text" } ] },
      { "id": "line", "name": "Line", "active": false, "components": [ { "type": "Text" } ] } ] } ] } ] })";

// Loads the card with a preference store of its own, so the star strings a test writes are the
// ones the summary reads.
class WinSummaryTest : public test::SceneFixture {
protected:
    WinSummaryTest() {
        Prefs::use(&store);
        load(cardScene);
        card = scene().find("Canvas")->findChild("Card");
        summary = card->getComponent<WinSummary>();
    }
    // The store is a member and dies with the test, so Prefs must let go of it first.
    ~WinSummaryTest() override { Prefs::use(nullptr); }
    // A star counts as lit when its colour equals the summary's litColor exactly, so one caught
    // between two colours would not count.
    int lit() {
        int n = 0;
        for (const auto& star : summary->stars) n += star->color == summary->litColor ? 1 : 0;
        return n;
    }
    std::string text(const char* name) { return card->findChild(name)->getComponent<Text>()->text; }

    PreferenceStore store;
    SceneObject* card = nullptr;
    WinSummary* summary = nullptr;
};

TEST_F(WinSummaryTest, TheStarsLightOneByOneUpToThoseEarned) {
    for (const int earned : {1, 2, 3}) {
        SCOPED_TRACE(earned);
        // Hiding the card first makes each round a fresh showing: showStars sets the count while
        // it is hidden, and activating it starts the fill again from no stars.
        summary->object().setActive(false);
        summary->showStars(earned, 38.4f);
        EXPECT_EQ(text("Offset"), "+38 ms");
        summary->object().setActive(true); // the panel shows
        EXPECT_EQ(lit(), 0) << "none before the first step of the fill";
        // One and a half steps lands midway between the first star and the second, clear of either
        // edge. Three more make 4.5, past the third star, so the count can stop only because of
        // what was earned.
        simulate(summary->starSeconds * 1.5);
        EXPECT_EQ(lit(), 1);
        simulate(summary->starSeconds * 3);
        EXPECT_EQ(lit(), earned);
        EXPECT_EQ(text("Title"), "LEVEL COMPLETE!");
        EXPECT_FALSE(card->findChild("Line")->activeSelf()) << "an ordinary win has no theme line";
    }
    summary->showStars(3, -12.0f);
    EXPECT_EQ(text("Offset"), "-12 ms");
    // NaN stands for a win without a measured offset, and the whole line is hidden rather than
    // showing a number.
    summary->showStars(3, std::numeric_limits<float>::quiet_NaN());
    EXPECT_FALSE(card->findChild("Offset")->activeSelf()) << "no figure, no line";
}

TEST_F(WinSummaryTest, AThemesLastWinIsTheThemesMoment) {
    // One digit per level, ten levels to a theme, at most 3 x 10 = 30 stars. This string adds up
    // to 9 + 6 + 3 + 0 = 18.
    store.setString("stars1", "3332221110");
    store.setString("stars2", "3333333333");
    store.setString("stars3", "3333333333");
    summary->showThemeComplete(0);
    EXPECT_EQ(text("Title"), "CASEL COMPLETE");
    EXPECT_EQ(text("Line"), "18 of 30 stars · FOREST OPENS");
    summary->showThemeComplete(1);
    EXPECT_EQ(text("Title"), "FOREST COMPLETE");
    EXPECT_EQ(text("Line"), "30 of 30 stars · CANYON OPENS");
    // After the last theme the line adds up all three: 18 + 30 + 30 = 78 of 90. No theme is left
    // to open, so that part is dropped.
    summary->showThemeComplete(2);
    EXPECT_EQ(text("Title"), "EVERY LEVEL WON!");
    EXPECT_EQ(text("Line"), "78 of 90 stars");
}

} // namespace
} // namespace nj

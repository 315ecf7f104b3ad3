// GraphicsQualityButton: each press stores the next level and shows it, round from LOW to AUTO;
// the label shows the stored level when the panel opens, AUTO for a stored value that is none.
#include "game/menus/GraphicsQualityButton.h"

#include "engine/core/Scene.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "tests/support/SceneFixture.h"

#include <functional>

namespace nj {
namespace {

const char* panelScene = R"({ "objects": [
  { "id": "panel", "name": "Panel", "active": false, "children": [
    { "id": "label", "name": "Label", "components": [ { "type": "Text", "fields": { "text": "?" } } ] },
    { "name": "Button", "components": [ { "type": "GraphicsQualityButton", "fields": { "label": "#label" } } ] } ] } ] })";

class GraphicsQualityButtonTest : public test::SceneFixture {
protected:
    GraphicsQualityButtonTest() { Prefs::use(&store); }
    ~GraphicsQualityButtonTest() override { Prefs::use(nullptr); }

    /// Opens the panel with `stored` in the store.
    void open(const std::function<void(PreferenceStore&)>& stored) {
        stored(store);
        load(panelScene);
        panel().setActive(true);
        step();
    }
    SceneObject& panel() { return *scene().roots().front(); }
    std::string label() { return panel().findChild("Label")->getComponent<Text>()->text; }
    GraphicsQualityButton& button() { return *panel().findChild("Button")->getComponent<GraphicsQualityButton>(); }

    PreferenceStore store;
};

TEST_F(GraphicsQualityButtonTest, OpensOnTheStoredLevel) {
    using Store = std::function<void(PreferenceStore&)>;
    // clang-format off
    struct Case { Store stored; const char* shown; };
    const Case cases[] = {
        // stored                                                           shown
        { [](PreferenceStore&) {},                                          "AUTO"   },  // a first launch
        { [](PreferenceStore& s) { s.setString("graphicsQuality", "low"); },    "LOW"    },
        { [](PreferenceStore& s) { s.setString("graphicsQuality", "medium"); }, "MEDIUM" },
        { [](PreferenceStore& s) { s.setString("graphicsQuality", "ultra"); },  "AUTO"   },  // not a level: drawn as auto
        { [](PreferenceStore& s) { s.setInt("graphicsQuality", 3); },           "AUTO"   },  // not text
    };
    // clang-format on
    for (const Case& c : cases) {
        store.setString("graphicsQuality", "auto");
        open(c.stored);
        EXPECT_EQ(label(), c.shown);
    }
}

TEST_F(GraphicsQualityButtonTest, EachPressStoresAndShowsTheNextLevelRoundToAuto) {
    open([](PreferenceStore&) {});
    for (const char* level : {"high", "medium", "low", "auto", "high"}) {
        button().stepQuality();
        EXPECT_EQ(store.getString("graphicsQuality"), level);
        std::string upper(level);
        for (char& ch : upper) ch = char(std::toupper(static_cast<unsigned char>(ch)));
        EXPECT_EQ(label(), upper);
    }
}

TEST_F(GraphicsQualityButtonTest, APressOnABrokenValueStartsFromAuto) {
    open([](PreferenceStore& s) { s.setString("graphicsQuality", "ultra"); });
    button().stepQuality();
    EXPECT_EQ(store.getString("graphicsQuality"), "high");
}

} // namespace
} // namespace nj

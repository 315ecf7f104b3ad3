// Rect layout: anchors, pivots and local scale, and the canvas scaled from its 1920×1080
// reference to the window.
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "tests/support/SceneFixture.h"

namespace nj {
namespace {

// One element and the rectangle it should get, as x, y, width and height with y growing downwards.
// The position moves the pivot away from the anchor point.
struct LayoutCase {
    Vec2 anchorMin, anchorMax, pivot, size, position;
    Rect expected;
};

// Width is the anchor span times the parent's width, plus size, and not below 0. Bottom-right: x
// is 1000 - 20 - 100 = 880 and y is 500 - 10 - 50 = 440. With margins: the width is 1000 - 40 =
// 960, and centring it leaves 20 on either side.
TEST(RectTransformTest, AnchorsPivotsAndOffsetsPlaceTheRectangle) {
    const Rect parent{0, 0, 1000, 500};
    // clang-format off
    const LayoutCase cases[] = {
        //  anchorMin      anchorMax      pivot          size            position        expected
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50},   {0, 0},     {450, 225, 100, 50}},  // centred
        {{0, 0},       {0, 0},       {0, 0},       {100, 50},   {20, 10},   {20, 10, 100, 50}},    // top-left corner
        {{1, 1},       {1, 1},       {1, 1},       {100, 50},   {-20, -10}, {880, 440, 100, 50}},  // bottom-right, inset
        {{0, 0},       {1, 1},       {0.5f, 0.5f}, {0, 0},      {0, 0},     {0, 0, 1000, 500}},    // stretched fills
        {{0, 0},       {1, 1},       {0.5f, 0.5f}, {-40, -40},  {0, 0},     {20, 20, 960, 460}},   // stretched with margins
        {{0, 1},       {1, 1},       {0.5f, 1},    {0, 80},     {0, 0},     {0, 420, 1000, 80}},   // bottom bar
        {{0, 0},       {0, 0},       {0, 0},       {-300, 50},  {0, 0},     {0, 0, 0, 50}},        // negative size clamps to 0
    };
    // clang-format on
    for (const auto& c : cases) {
        // A new object for each row, outside any scene: layout needs only the parent rectangle
        // handed to it.
        SceneObject o("E");
        auto& rt = o.addComponent<RectTransform>();
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.size = c.size;
        // The offset lives in the object's transform, not in RectTransform, so it has to be set
        // there.
        o.transform().setLocalPosition({c.position, 0});
        EXPECT_EQ(rt.layout(parent), c.expected) << c.expected.x << "," << c.expected.y;
    }
}

class CanvasLayoutTest : public test::SceneFixture {
protected:
    SceneObject& canvas() {
        auto& c = scene().createObject("Canvas");
        c.addComponent<Canvas>();
        return c;
    }
    SceneObject& child(SceneObject& parent, Vec2 anchor, Vec2 size) {
        auto& o = scene().createObject("E", &parent);
        auto& rt = o.addComponent<RectTransform>();
        // Equal anchors mean no stretching, so size is the full size. Using the same point as the
        // pivot sets the element flush in that corner: {1, 0} is top right, {0.5, 0.5} the centre.
        rt.anchorMin = rt.anchorMax = rt.pivot = anchor;
        rt.size = size;
        return o;
    }
};

TEST_F(CanvasLayoutTest, WindowShapesKeepTheReferenceAndWidenTheCanvas) {
    struct Shape {
        Vec2 screen;
        float scale;
        Rect canvas;
    };
    // clang-format off
    const Shape shapes[] = {
        //  window          px/unit   canvas rect in units
        {{1920, 1080}, 1.0f,     {0, 0, 1920, 1080}},  // the reference
        {{1280, 720},  2 / 3.0f, {0, 0, 1920, 1080}},  // 16:9 phone
        {{2400, 1080}, 1.0f,     {0, 0, 2400, 1080}},  // 20:9: wider canvas, same height
        {{1024, 768},  0.5333f,  {0, 0, 1920, 1440}},  // 4:3: taller canvas, same width
    };
    // clang-format on
    Canvas c;
    // The scale is the smaller of width / 1920 and height / 1080, so the reference area fits
    // whole. For 1024×768 that is 0.5333 against 0.7111; the canvas is then 1024 / 0.5333 = 1920
    // wide and 768 / 0.5333 = 1440 high.
    for (const auto& s : shapes) {
        EXPECT_NEAR(c.scaleFor(s.screen), s.scale, 1e-3f);
        const Rect r = c.rectFor(s.screen);
        EXPECT_NEAR(r.w, s.canvas.w, 0.5f);
        EXPECT_NEAR(r.h, s.canvas.h, 0.5f);
    }
}

TEST_F(CanvasLayoutTest, CornerAnchoredElementsFollowTheWindowEdges) {
    auto& root = canvas();
    auto& topRight = child(root, {1, 0}, {200, 100});
    // The result is in window pixels. At scale 1 the right edge is at 2400, so x is 2400 - 200 =
    // 2200.
    const auto at = UiLayout::locate(topRight, {2400, 1080});
    ASSERT_TRUE(at);
    EXPECT_EQ(at->rect, (Rect{2200, 0, 200, 100}));
    // At a scale of 2/3 the 200 units cover about 133.3 pixels, which puts x near 1146.7.
    const auto small = UiLayout::locate(topRight, {1280, 720});
    ASSERT_TRUE(small);
    EXPECT_NEAR(small->rect.x, 1280 - 200 * 2 / 3.0f, 1e-3f);
    EXPECT_NEAR(small->rect.w, 200 * 2 / 3.0f, 1e-3f);
}

TEST_F(CanvasLayoutTest, LocalScaleScalesTheSubtreeAboutThePivot) {
    auto& root = canvas();
    auto& panel = child(root, {0.5f, 0.5f}, {400, 200});
    // Unscaled, the panel would span 760 to 1160 across and 440 to 640 down. Halving it about its
    // centre at (960, 540) gives 200×100 at (860, 490), and the child's 100 units shrink to 50
    // pixels from the same corner.
    panel.transform().setLocalScale({0.5f, 0.5f, 1});
    auto& corner = child(panel, {0, 0}, {100, 100});
    const auto p = UiLayout::locate(panel, {1920, 1080});
    const auto c = UiLayout::locate(corner, {1920, 1080});
    ASSERT_TRUE(p && c);
    EXPECT_EQ(p->rect, (Rect{860, 490, 200, 100}));
    EXPECT_EQ(c->rect, (Rect{860, 490, 50, 50}));
    EXPECT_EQ(c->pixelsPerUnit, Vec2(0.5f, 0.5f));
}

TEST_F(CanvasLayoutTest, DrawOrderIsDepthFirstAndSkipsInactiveBranches) {
    auto& root = canvas();
    auto& a = child(root, {0, 0}, {10, 10});
    auto& a1 = child(a, {0, 0}, {5, 5});
    auto& b = child(root, {1, 1}, {10, 10});
    auto& hidden = child(root, {1, 1}, {10, 10});
    child(hidden, {0, 0}, {1, 1});
    // Only the parent is switched off. Its child must vanish from the list as well, though its own
    // flag is untouched.
    hidden.setActive(false);
    std::vector<UiElement> out;
    UiLayout::build(scene(), {1920, 1080}, out);
    std::vector<SceneObject*> order;
    for (const auto& e : out) order.push_back(e.object);
    // Parents come before their children and siblings keep their order of creation, so a later
    // entry is drawn over an earlier one.
    EXPECT_EQ(order, (std::vector<SceneObject*>{&root, &a, &a1, &b}));
    EXPECT_FALSE(UiLayout::locate(hidden, {1920, 1080}));
}

} // namespace
} // namespace nj

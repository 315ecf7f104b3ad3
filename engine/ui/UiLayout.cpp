#include "engine/ui/UiLayout.h"

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <algorithm>

namespace nj {
namespace {

// Layout happens in the parent's unscaled space; the affine (origin, scale) maps that space to
// window pixels. A local scale k about pivot P turns q into P + k(q - P), which folds into the
// affine as origin += scale * P * (1 - k), scale *= k.
struct Frame {
    Rect layout; ///< in the space the affine maps
    Vec2 origin; ///< window pixels
    Vec2 scale;  ///< window pixels per unit of that space
};

Frame place(const SceneObject& o, const Frame& parent, bool visual) {
    const RectTransform* rt = o.getComponent<RectTransform>();
    const Rect r = rt ? rt->layout(parent.layout) : parent.layout;
    const Vec3 k3 = o.transform().localScale();
    const Selectable* control = visual ? o.getComponent<Selectable>() : nullptr;
    const Vec2 k = Vec2(k3.x, k3.y) * (control ? control->visualScale() : 1.0f);
    const Vec2 pivot = rt ? Vec2(r.x + r.w * rt->pivot.x, r.y + r.h * rt->pivot.y) : r.center();
    return {r, parent.origin + parent.scale * pivot * (Vec2(1) - k), parent.scale * k};
}

UiElement element(SceneObject& o, const Frame& f) {
    return {&o,
            {f.origin.x + f.layout.x * f.scale.x, f.origin.y + f.layout.y * f.scale.y, f.layout.w * f.scale.x,
             f.layout.h * f.scale.y},
            f.scale};
}

void walk(SceneObject& o, const Frame& parent, bool visual, std::vector<UiElement>& out) {
    if (!o.activeInHierarchy()) return;
    const Frame f = place(o, parent, visual);
    out.push_back(element(o, f));
    for (const auto& c : o.children()) walk(*c, f, visual, out);
}

Frame canvasFrame(const Canvas& canvas, Vec2 screen) {
    const float s = canvas.scaleFor(screen);
    return {canvas.rectFor(screen), {0, 0}, {s, s}};
}

} // namespace

void UiLayout::build(Scene& scene, Vec2 screen, std::vector<UiElement>& out, bool visual) {
    out.clear();
    std::vector<Canvas*> canvases;
    for (Canvas* c : scene.findComponents<Canvas>())
        if (c->enabled() && (!c->object().parent() || !c->object().parent()->getComponentInParent<Canvas>()))
            canvases.push_back(c);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    for (Canvas* c : canvases) {
        // The canvas object itself is the full window; its own transform does not move it.
        const Frame root = canvasFrame(*c, screen);
        out.push_back(element(c->object(), root));
        for (const auto& child : c->object().children()) walk(*child, root, visual, out);
    }
}

std::optional<UiElement> UiLayout::locate(const SceneObject& object, Vec2 screen) {
    if (!object.activeInHierarchy()) return std::nullopt;
    std::vector<const SceneObject*> chain;
    const Canvas* canvas = nullptr;
    for (const SceneObject* o = &object; o; o = o->parent()) {
        if (const Canvas* c = o->getComponent<Canvas>()) canvas = c;
        chain.push_back(o);
    }
    if (!canvas) return std::nullopt;
    // Drop everything above the outermost canvas, then lay out downwards from it.
    while (chain.back() != &canvas->object()) chain.pop_back();
    chain.pop_back();
    Frame f = canvasFrame(*canvas, screen);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) f = place(**it, f, false);
    return element(const_cast<SceneObject&>(object), f);
}

} // namespace nj

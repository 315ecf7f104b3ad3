/*
 * Turns pointer events into calls on UI controls, and the scene's active graphics into one draw
 * list. Both halves rest on the back-to-front element list from UiLayout: drawing walks it
 * forwards, hit testing walks it backwards. The press table outlives the frame, so a later move or
 * release finds its control by pointer id. Hit testing and list building share one element vector,
 * so neither may start while the other is still reading it.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/FrameHooks.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiRenderer.h"

#include <map>

namespace nj {
namespace {

// Weak, so a control destroyed in mid-press reads as null at its pointer's next event and the
// entry is dropped.
struct Press {
    Weak<Selectable> control;
};

std::map<int, Press>& presses() {
    static std::map<int, Press> byPointer;
    return byPointer;
}

std::vector<UiElement>& scratch() {
    static std::vector<UiElement> elements;
    return elements;
}

bool takesPresses(const SceneObject& o) {
    for (const auto& c : o.components())
        if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->raycastTarget && g->enabled()) return true;
    return false;
}

} // namespace

void UiSystem::install() {
    static const bool installed = [] {
        FrameHooks::add(FramePhase::Input, [](Scene& s) { routePointers(s); });
        UiRenderer::install();
        return true;
    }();
    (void)installed;
}

// Returns a copy of the element, which stays valid when the shared vector is filled again.
std::optional<UiElement> UiSystem::hit(Scene& scene, Vec2 pixel) {
    auto& elements = scratch();
    UiLayout::build(scene, Input::screenSize(), elements);
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
        if (it->rect.contains(pixel) && takesPresses(*it->object)) return *it;
    return std::nullopt;
}

Selectable* UiSystem::controlAt(Scene& scene, Vec2 pixel) {
    const auto top = hit(scene, pixel);
    Selectable* control = top ? top->object->getComponentInParent<Selectable>() : nullptr;
    // The check comes after the search: a disabled control that the search returns gives nullptr,
    // and no second search goes further up.
    return control && control->isActiveAndEnabled() ? control : nullptr;
}

void UiSystem::routePointers(Scene& scene) {
    for (const PointerEvent& e : Input::pointerEvents()) {
        // What a control does with the event happens at the event's own moment.
        const Input::Handling handling(Input::timeOf(e.time), true);
        if (e.kind == PointerEvent::Kind::Down) {
            presses().erase(e.pointerId);
            Selectable* control = controlAt(scene, e.position);
            if (!control) continue;
            const auto at = UiLayout::locate(control->object(), Input::screenSize());
            if (!at) continue;
            presses()[e.pointerId] = {control};
            control->pointerDown(e.position, *at);
            continue;
        }
        auto it = presses().find(e.pointerId);
        if (it == presses().end()) continue;
        Selectable* control = it->second.control.get();
        if (!control) {
            presses().erase(it);
            continue;
        }
        if (e.kind == PointerEvent::Kind::Move) {
            if (const auto at = UiLayout::locate(control->object(), Input::screenSize()))
                control->pointerDrag(e.position, *at);
        } else {
            // Every kind but Down and Move ends the press. The entry goes before the handler runs;
            // control was already copied out of it.
            presses().erase(it);
            const auto top = hit(scene, e.position);
            const bool over = top && top->object->getComponentInParent<Selectable>() == control;
            control->pointerUp(e.position, over);
        }
    }
}

void UiSystem::buildDrawList(Scene& scene, Vec2 screen, UiDrawList& out) {
    out.clear();
    auto& elements = scratch();
    // Drawing asks for the visual layout, so a pressed control shrinks here but not in hit().
    UiLayout::build(scene, screen, elements, true);
    for (const UiElement& e : elements)
        for (const auto& c : e.object->components())
            if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->isActiveAndEnabled()) g->draw(e, out);
}

} // namespace nj

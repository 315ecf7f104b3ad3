#include "game/effects/FlyingCoin.h"

#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"

#include <algorithm>

namespace nj {
namespace {

constexpr float closingRate = 2; ///< share of the remaining distance closed per second of frame time

void flyTowards(SceneObject& coin, const SceneObject& target) {
    const float share = std::clamp(closingRate * Time::deltaTime(), 0.0f, 1.0f);
    Transform& self = coin.transform();
    if (coin.getComponent<RectTransform>()) {
        // On the screen: the gap between the laid-out rectangles, in window pixels, turned back
        // into the canvas units of this coin's local position.
        const auto here = UiLayout::locate(coin, Input::screenSize());
        const auto there = UiLayout::locate(target, Input::screenSize());
        if (!here || !there) return;
        const Vec2 gap = (there->rect.center() - here->rect.center()) * share;
        const Vec3 scale = self.localScale();
        const Vec2 perUnit{here->pixelsPerUnit.x / (scale.x != 0 ? scale.x : 1),
                           here->pixelsPerUnit.y / (scale.y != 0 ? scale.y : 1)};
        if (perUnit.x == 0 || perUnit.y == 0) return;
        self.setLocalPosition(self.localPosition() + Vec3(gap.x / perUnit.x, gap.y / perUnit.y, 0));
    } else {
        self.setPosition(self.position() + (target.transform().position() - self.position()) * share);
    }
}

} // namespace

void FlyingCoin::update() {
    if (!routine.control()) routine = startRoutine(destroyCoin());
    if (SceneObject* to = target.get()) flyTowards(object(), *to);
}

Routine FlyingCoin::destroyCoin() {
    co_await waitSeconds(lifetime);
    if (scene()) scene()->destroy(object());
}

void FlyingCoin::describe(TypeInfo<FlyingCoin>& t) {
    t.field("target", &FlyingCoin::target);
    t.field("lifetime", &FlyingCoin::lifetime).above(0);
    t.action("DestroyCoin", &FlyingCoin::destroyCoin);
}

} // namespace nj

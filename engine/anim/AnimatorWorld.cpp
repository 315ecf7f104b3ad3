/*
 * Hooks one function into the Animation phase for the whole process; it looks up each scene's own
 * list and advances the animators in it.
 */
#include "engine/anim/AnimatorWorld.h"

#include "engine/anim/Animator.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/Time.h"

namespace nj {

void AnimatorWorld::install() {
    static const bool installed = [] {
        FrameHooks::add(FramePhase::Animation, [](Scene& s) { run(s); });
        return true;
    }();
    (void)installed;
}

void AnimatorWorld::run(Scene& scene) {
    auto* world = scene.findService<AnimatorWorld>();
    if (!world) return;
    // Copy: an event may enable, disable or destroy animators.
    const std::vector<Weak<Animator>> list = world->animators;
    // An animator destroyed or disabled by an earlier one's event is skipped here; one that joins
    // during the pass waits for the next run.
    for (const auto& w : list)
        if (Animator* a = w.get(); a && a->isActiveAndEnabled())
            a->advance(a->unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

} // namespace nj

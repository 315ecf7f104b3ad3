#include "engine/anim/Animator.h"

#include "engine/anim/AnimatorWorld.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace nj {

// The first clip with the name wins; an entry without a loaded clip is skipped.
const AnimationClip* Animator::find(const std::string& name) const {
    for (const auto& c : clips)
        if (c.clip && c.clip->name == name) return c.clip.get();
    return nullptr;
}

void Animator::Play(std::string state) {
    const AnimationClip* c = find(state);
    if (!c) {
        Log::warn("Animator on '", object().name(), "': no state \"", state, "\"");
        return;
    }
    clip_ = c;
    state_ = std::move(state);
    time_ = 0;
    startsAt_.reset();
    pose();
    fire(-1, 0); // events at time 0 belong to the start
}

void Animator::playFrom(std::string state, double startTime, float clipTime) {
    const AnimationClip* c = find(state);
    if (!c) {
        Play(std::move(state)); // says so
        return;
    }
    clip_ = c;
    state_ = std::move(state);
    time_ = std::max(clipTime, 0.0f);
    if (!c->loop) time_ = std::min(time_, c->length);
    startsAt_ = startTime;
    pose();
}

bool Animator::isPlaying() const { return clip_ && (clip_->loop || time_ < clip_->length); }

void Animator::advance(float seconds) {
    if (!clip_ || seconds <= 0 || speed <= 0) return;
    if (startsAt_) {
        // This frame poses the state for the frame's end: the clock's now plus this step.
        const double frameEnd = (unscaledTime ? Time::unscaledTime() : Time::time()) + seconds;
        if (frameEnd <= *startsAt_) return; // still holding the first pose
        seconds = static_cast<float>(frameEnd - *startsAt_);
        startsAt_.reset();
    }
    const AnimationClip* clip = clip_;
    const float from = time_;
    time_ += seconds * speed;
    if (!clip_->loop) time_ = std::min(time_, clip_->length);
    if (time_ == from) return;
    fire(from, time_);
    if (!clip_ || clip_ != clip) return; // an event switched state and posed it
    // Loops keep their time within one pass, so float precision holds up over long sessions.
    if (clip_->loop && clip_->length > 0) time_ = std::fmod(time_, clip_->length);
    pose();
}

void Animator::pose() {
    const float t = clip_->loop && clip_->length > 0 ? std::fmod(time_, clip_->length) : time_;
    for (const auto& track : clip_->tracks) {
        // A path that finds no child skips its track; the others still apply.
        SceneObject* target = track.path.empty() ? &object() : object().findChild(track.path);
        if (target) track.apply(*target, t);
    }
}

void Animator::fire(float from, float to) {
    // Events in (from, to], unrolled over the loops the step passed.
    const AnimationClip* clip = clip_;
    const float len = clip->length;
    // With length 0.6, a step from 0.5 to 1.3 covers passes 0 to 2. An event at 0.05 is tried at
    // 0.05, 0.65 and 1.25, and the last two fire.
    const int firstLoop = clip->loop && len > 0 ? static_cast<int>(std::floor(std::max(from, 0.0f) / len)) : 0;
    const int lastLoop = clip->loop && len > 0 ? static_cast<int>(std::floor(to / len)) : 0;
    // A stall of many loops plays the events of the last few only.
    constexpr int mostLoops = 8;
    for (int loop = std::max(firstLoop, lastLoop - mostLoops); loop <= lastLoop; ++loop)
        for (const auto& e : clip->events) {
            const float at = e.time + static_cast<float>(loop) * len;
            if (at <= from || at > to) continue;
            bool handled = false;
            // Copy the list: an event may add components.
            std::vector<Component*> targets;
            for (const auto& c : object().components()) targets.push_back(c.get());
            // The call stands left of || so that a component is still called after an earlier one
            // has handled the action.
            for (Component* c : targets) handled = callAction(*c, e.action, e.arg) || handled;
            if (!handled) Log::warn("animation event ", e.action, " on '", object().name(), "': no component has it");
            if (clip_ != clip) return; // the event switched state
        }
}

void Animator::awake() {
    AnimatorWorld::install();
    if (defaultState == "none" || clips.empty()) return;
    if (!defaultState.empty())
        Play(defaultState);
    else if (clips.front().clip)
        Play(clips.front().clip->name);
}

void Animator::onEnable() {
    if (Scene* s = scene()) s->service<AnimatorWorld>().animators.push_back(this);
}

void Animator::onDisable() {
    // Also drops entries whose animator is gone. The state and time stay, so enabling resumes
    // them.
    if (Scene* s = scene())
        if (auto* w = s->findService<AnimatorWorld>())
            std::erase_if(w->animators, [this](const Weak<Animator>& a) { return !a || a.get() == this; });
}

void Animator::describe(TypeInfo<Animator>& t) {
    t.field("clips", &Animator::clips);
    t.field("defaultState", &Animator::defaultState);
    t.field("speed", &Animator::speed).atLeast(0);
    t.field("unscaledTime", &Animator::unscaledTime);
    t.action("Play", &Animator::Play);
}

} // namespace nj

/*
 * Steps an object towards the current waypoint and chooses another as soon as it is within range,
 * so it can turn away before reaching the exact spot.
 */
#include "game/effects/Waypoints.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace nj {

void Waypoints::update() {
    if (waypoints.empty()) return;
    const int count = static_cast<int>(waypoints.size());
    // The index is a registered field and may not fit the list; it then falls back to the first
    // waypoint.
    if (current < 0 || current >= count) current = 0;
    const SceneObject* target = waypoints[current].get();
    if (!target) return;
    Vec3 at = transform().position();
    if (glm::distance(at, target->transform().position()) < WPradius) {
        current = Random::range(0, count);
        target = waypoints[current].get();
        if (!target) return;
    }
    const Vec3 to = target->transform().position() - at;
    const float step = speed * Time::deltaTime();
    const float gap = glm::length(to);
    // A step longer than the gap lands on the target instead of overshooting, and a zero gap is
    // never divided by.
    transform().setPosition(gap <= step || gap == 0 ? target->transform().position() : at + to / gap * step);
}

void Waypoints::describe(TypeInfo<Waypoints>& t) {
    t.field("waypoints", &Waypoints::waypoints);
    t.field("current", &Waypoints::current);
    t.field("speed", &Waypoints::speed).atLeast(0);
}

} // namespace nj

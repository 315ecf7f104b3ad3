#include "game/play/FinishDistance.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace nj {
namespace {

/// The first descendant tagged "complete", inactive ones included: the finish switches its
/// trigger off once a truck has gone through.
const SceneObject* finishTrigger(const SceneObject& parent) {
    for (const auto& child : parent.children()) {
        if (child->compareTag("complete")) return child.get();
        if (const SceneObject* found = finishTrigger(*child)) return found;
    }
    return nullptr;
}

/// How far along `direction` the box of `object` reaches past `origin` at its furthest corner.
float furthestReach(const SceneObject& object, const Vec3& origin, const Vec3& direction) {
    const Transform& t = object.transform();
    const BoxCollider* box = object.getComponent<BoxCollider>();
    if (!box) return glm::dot(t.position() - origin, direction);
    float furthest = -std::numeric_limits<float>::infinity();
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
        const Vec3 world = t.transformPoint(box->center + 0.5f * box->size * sign);
        furthest = std::max(furthest, glm::dot(world - origin, direction));
    }
    return furthest;
}

} // namespace

std::optional<float> distancePastFinish(const SceneObject& level, const SceneObject& truck) {
    const SceneObject* trigger = finishTrigger(level);
    if (!trigger) return std::nullopt;
    const Transform& t = trigger->transform();
    Vec3 along = t.forward();
    along.y = 0;
    if (glm::length(along) < 1e-4f) return std::nullopt; // a finish lying on its face has no track
    along = glm::normalize(along);
    const BoxCollider* box = trigger->getComponent<BoxCollider>();
    const Vec3 centre = t.transformPoint(box ? box->center : Vec3(0));
    const float halfDepth = box ? 0.5f * box->size.z * t.lossyScale().z : 0.0f;
    const Vec3 line = centre - along * halfDepth;
    return furthestReach(truck, line, along);
}

std::string truckEndedLine(float metresPast) {
    char text[80];
    // Rounded first, so a truck 0.04 m short reads "0.0 m before", never "-0.0".
    const double metres = std::round(std::fabs(double(metresPast)) * 10) / 10;
    std::snprintf(text, sizeof text, "truck ended %.1f m %s the finish", metres, metresPast < 0 ? "before" : "past");
    return text;
}

} // namespace nj

/*
 * Works out world position, rotation and scale by recursing up the parent chain, and turns world
 * values from a caller back into the local ones that are stored. Nothing is cached, so a change to
 * a parent shows in its children at the next call. Points go through the full matrix, while
 * rotation and scale are combined on their own.
 */
#include "engine/core/Transform.h"

#include "engine/core/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace nj {

Transform* Transform::parent() const {
    SceneObject* p = object_->parent();
    return p ? &p->transform() : nullptr;
}

Mat4 Transform::localMatrix() const {
    // Applies right to left: scale, then rotation, then translation, so the object's own scale and
    // turn leave its offset alone.
    return glm::translate(Mat4(1), position_) * glm::mat4_cast(rotation_) * glm::scale(Mat4(1), scale_);
}

Mat4 Transform::localToWorld() const {
    const Transform* p = parent();
    return p ? p->localToWorld() * localMatrix() : localMatrix();
}

Mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

Vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->transformPoint(position_) : position_;
}

void Transform::setPosition(const Vec3& world) {
    const Transform* p = parent();
    if (!p) {
        position_ = world;
        return;
    }
    // A parent scaled to nothing (hidden by a tween) has no inverse: keep the local position.
    const Mat4 m = p->localToWorld();
    // The determinant is the product of the scales along the chain, so a uniform scale below about
    // 1e-4 already counts as nothing.
    if (std::abs(glm::determinant(m)) < 1e-12f) return;
    position_ = Vec3(glm::inverse(m) * Vec4(world, 1));
}

Quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * rotation_ : rotation_;
}

void Transform::setRotation(const Quat& world) {
    const Transform* p = parent();
    // World is parent times local, so local is the parent's inverse times world.
    rotation_ = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? p->lossyScale() * scale_ : scale_;
}

Vec3 Transform::transformPoint(const Vec3& local) const { return Vec3(localToWorld() * Vec4(local, 1)); }

Vec3 Transform::inverseTransformPoint(const Vec3& world) const { return Vec3(worldToLocal() * Vec4(world, 1)); }

Quat lookRotation(const Vec3& direction, const Vec3& up) {
    // A target at the object's own position gives no direction, so lookAt then sets the identity
    // rotation.
    if (glm::length(direction) < 1e-6f) return Quat(1, 0, 0, 0);
    const Vec3 f = glm::normalize(direction);
    // The order matters: up (0, 1, 0) and f (0, 0, 1) give right as (1, 0, 0).
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) r = glm::cross(Vec3(0, 0, 1), f); // looking straight up or down
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    // Columns are the object's right, up and forward in world space.
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

void Transform::lookAt(const Vec3& target, const Vec3& worldUp) {
    setRotation(lookRotation(target - position(), worldUp));
}

} // namespace nj

// Position, rotation and scale of a scene object, local to its parent. World values are worked
// out through the parent chain on each call; the hierarchy is shallow, so that stays cheap.
#pragma once

#include "engine/core/Math.h"

namespace nj {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : object_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& object() const { return *object_; }
    /// The parent's transform, or nullptr for a root object.
    Transform* parent() const;

    Vec3 localPosition() const { return position_; }
    void setLocalPosition(const Vec3& p) { position_ = p; }
    Quat localRotation() const { return rotation_; }
    void setLocalRotation(const Quat& q) { rotation_ = glm::normalize(q); }
    Vec3 localScale() const { return scale_; }
    void setLocalScale(const Vec3& s) { scale_ = s; }
    /// Local Euler angles in degrees, each read back in [0, 360).
    Vec3 localEulerAngles() const { return eulerFromQuat(rotation_); }
    void setLocalEulerAngles(const Vec3& degrees) { rotation_ = quatFromEuler(degrees); }

    Vec3 position() const;
    void setPosition(const Vec3& world);
    Quat rotation() const;
    void setRotation(const Quat& world);
    Vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
    void setEulerAngles(const Vec3& degrees) { setRotation(quatFromEuler(degrees)); }
    /// The scale along the world axes, ignoring any shear of rotated, non-uniform parents.
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); } ///< +z of this object, in world space
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }

    Mat4 localMatrix() const;
    Mat4 localToWorld() const;
    Mat4 worldToLocal() const;
    Vec3 transformPoint(const Vec3& local) const;
    Vec3 inverseTransformPoint(const Vec3& world) const;
    Vec3 transformDirection(const Vec3& local) const { return rotation() * local; }

    /// Moves by `delta` in world space.
    void translate(const Vec3& delta) { setPosition(position() + delta); }
    /// Turns by Euler angles (degrees) about the object's own axes.
    void rotate(const Vec3& degrees) { rotation_ = glm::normalize(rotation_ * quatFromEuler(degrees)); }
    /// Turns so that forward points at `target`.
    void lookAt(const Vec3& target, const Vec3& worldUp = Vec3(0, 1, 0));

private:
    SceneObject* object_;
    Vec3 position_{0, 0, 0};
    Quat rotation_{1, 0, 0, 0};
    Vec3 scale_{1, 1, 1};
};

/// The rotation whose forward (+z) is `direction` with `up` as near to up as it can be.
Quat lookRotation(const Vec3& direction, const Vec3& up = Vec3(0, 1, 0));

} // namespace nj

/*
 * Eases a camera's position and rotation towards a framing worked out from its follow and look-at
 * targets. Enabling registers it with the scene's CameraRig and marks the state fresh; each
 * advance() then finds the wanted pose, closes part of the gap from the stored pose and writes the
 * result to the transform. A kick runs beside this on its own countdown, which advance() also
 * shortens.
 */
#include "engine/render/VirtualCamera.h"

#include "engine/render/CameraRig.h"

#include <algorithm>
#include <cmath>

namespace nj {

void VirtualCamera::describe(TypeInfo<VirtualCamera>& t) {
    t.field("follow", &VirtualCamera::follow);
    t.field("lookAt", &VirtualCamera::lookAt);
    t.field("followOffset", &VirtualCamera::followOffset);
    t.field("offsetFollowsHeading", &VirtualCamera::offsetFollowsHeading);
    t.field("lookAtOffset", &VirtualCamera::lookAtOffset);
    t.field("positionDamping", &VirtualCamera::positionDamping);
    t.field("rotationDamping", &VirtualCamera::rotationDamping);
    t.field("priority", &VirtualCamera::priority);
    t.field("fieldOfView", &VirtualCamera::fieldOfView);
    t.field("blendIn", &VirtualCamera::blendIn).atLeast(0);
}

namespace {
/// Fraction of the remaining gap closed in `dt` by a lag of `seconds`.
float closing(float dt, float seconds) { return seconds <= 0 ? 1.0f : 1.0f - std::exp(-dt / seconds); }
} // namespace

void VirtualCamera::kick(float degrees, float seconds) {
    kickDegrees_ = degrees;
    kickSeconds_ = std::max(seconds, 0.0f);
    kickLeft_ = kickSeconds_;
}

float VirtualCamera::kickDegrees() const {
    if (kickLeft_ <= 0 || kickSeconds_ <= 0) return 0;
    const float left = kickLeft_ / kickSeconds_;
    // With a kick of 8 degrees over 0.5 s, 0.25 s in, left is 0.5 and this gives 2 degrees.
    return kickDegrees_ * left * left; // eases out: quick at first, settling gently
}

void VirtualCamera::advance(float dt) {
    kickLeft_ = std::max(0.0f, kickLeft_ - dt);
    Transform& self = transform();
    // Without a follow target the wanted spot is the transform's own position, so a move made from
    // outside is eased towards too.
    Vec3 wanted = self.position();
    if (SceneObject* f = follow.get()) {
        const Transform& t = f->transform();
        Vec3 offset = followOffset;
        if (offsetFollowsHeading) {
            // Heading only: a truck pitching over a jump must not swing the camera up and down.
            Vec3 ahead = t.forward();
            // A target facing straight up or down leaves almost no length to normalize; the offset
            // then stays in world axes.
            ahead.y = 0;
            if (glm::length(ahead) > 1e-4f) offset = lookRotation(glm::normalize(ahead)) * offset;
        }
        wanted = t.position() + offset;
    }
    const Vec3 position = fresh_ ? wanted : glm::mix(position_, wanted, closing(dt, positionDamping));
    Quat aim = self.rotation();
    if (SceneObject* l = lookAt.get()) {
        // Aims from the eased position, not the wanted one, so the target stays framed while the
        // camera lags behind.
        const Vec3 to = l->transform().position() + lookAtOffset - position;
        if (glm::length(to) > 1e-4f) aim = lookRotation(glm::normalize(to));
    }
    const Quat rotation = fresh_ ? aim : glm::slerp(rotation_, aim, closing(dt, rotationDamping));
    position_ = position;
    // The result feeds the next slerp, so normalizing keeps rounding errors from building up over
    // frames.
    rotation_ = glm::normalize(rotation);
    fresh_ = false;
    self.setPosition(position_);
    self.setRotation(rotation_);
}

void VirtualCamera::onEnable() {
    fresh_ = true;
    activation_ = CameraRig::nextActivation();
    position_ = transform().position();
    rotation_ = transform().rotation();
    if (Scene* s = scene()) s->service<CameraRig>().add(this);
}

void VirtualCamera::onDisable() {
    if (Scene* s = scene())
        if (auto* rig = s->findService<CameraRig>()) rig->remove(this);
}

} // namespace nj

/*
 * Builds the view and projection matrices from the camera's transform and lens fields, and picks
 * the main camera from the RenderWorld list that cameras join when enabled and leave when
 * disabled.
 */
#include "engine/render/Camera.h"

#include "engine/render/RenderWorld.h"

#include <glm/gtc/matrix_transform.hpp>

namespace nj {

Mat4 Camera::view() const {
    const Transform& t = transform();
    const Vec3 eye = t.position();
    return glm::lookAtLH(eye, eye + t.forward(), t.up());
}

// Bad lens values are replaced for this matrix only; the fields keep theirs. With near 0.3 and far
// 0.2, far becomes 0.6.
Mat4 Camera::projection(float aspect) const {
    const float fov = glm::clamp(fieldOfView, 1.0f, 179.0f);
    const float n = nearClip > 0 ? nearClip : 0.01f;
    const float f = farClip > n ? farClip : n * 2;
    return glm::perspectiveLH_NO(glm::radians(fov), aspect > 0 ? aspect : 1.0f, n, f);
}

Camera* Camera::main(Scene& scene) {
    auto* world = scene.findService<RenderWorld>();
    if (!world || world->cameras.empty()) return nullptr;
    for (Camera* c : world->cameras)
        if (c->object().compareTag("MainCamera")) return c;
    return world->cameras.front();
}

void Camera::onEnable() { RenderWorld::join(*this, &RenderWorld::cameras, this); }
void Camera::onDisable() { RenderWorld::leave(*this, &RenderWorld::cameras, this); }

} // namespace nj

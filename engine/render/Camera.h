// Camera: the real camera the frame is drawn from (perspective). The virtual camera rig moves
// it; without an active virtual camera it stays where its object puts it. The main camera is
// the first active one tagged "MainCamera", else the first active one.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace nj {

class Camera : public Component {
public:
    float fieldOfView = 60; ///< vertical, degrees
    float nearClip = 0.3f;  ///< metres
    float farClip = 1500;   ///< metres, > nearClip

    /// View (world to camera, left-handed, looking along +z) and projection for an aspect ratio.
    Mat4 view() const;
    Mat4 projection(float aspect) const;

    /// The camera the active scene draws from, or nullptr.
    static Camera* main(Scene& scene);

    void onEnable() override;
    void onDisable() override;

    static void describe(TypeInfo<Camera>& t) {
        t.field("fieldOfView", &Camera::fieldOfView).range(1, 179);
        t.field("nearClip", &Camera::nearClip).above(0);
        t.field("farClip", &Camera::farClip);
    }
};

} // namespace nj

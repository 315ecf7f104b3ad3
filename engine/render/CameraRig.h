// CameraRig: per scene, drives the real camera (Camera::main) from the live virtual camera.
// Each frame, in the Render phase before drawing: every active virtual camera moves towards its
// framing; the live one is the highest priority, and among equals the most recently activated;
// on a change of live camera the real camera blends from where it was to the new camera over
// the new camera's blendIn seconds, eased in and out. With no active virtual camera the real
// camera is left alone (a camera moved by game code keeps working).
#pragma once

#include "engine/core/Scene.h"

#include <vector>

namespace nj {

class VirtualCamera;
class Camera;

class CameraRig : public SceneService {
public:
    static constexpr int hookOrder = -50; ///< Render phase, before the 3D scene is drawn

    explicit CameraRig(Scene& scene);

    void add(VirtualCamera* camera);
    void remove(VirtualCamera* camera);

    /// The live virtual camera, or nullptr.
    VirtualCamera* live() const;
    /// Advances every active virtual camera and places `camera` (the rig's hook passes the main one).
    void update(float dt, Camera* camera);

    static long nextActivation();

private:
    Scene& scene_;
    std::vector<VirtualCamera*> cameras_;
    VirtualCamera* current_ = nullptr;
    Vec3 fromPosition_{0};
    Quat fromRotation_{1, 0, 0, 0};
    float fromFov_ = 60;
    float blendLength_ = 0, blendLeft_ = 0;
    bool hadLive_ = false;
    float baseFov_ = 0; ///< the real camera's own field of view, kept while cameras override it
};

} // namespace nj

/*
 * Chooses the live virtual camera of a scene and writes its position, rotation and field of view
 * to the real camera. One Render-phase hook finds the scene's rig and calls update, which advances
 * the virtual cameras, picks the live one and blends towards it.
 */
#include "engine/render/CameraRig.h"

#include "engine/core/FrameHooks.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"

#include <algorithm>

namespace nj {
namespace {

void installHook() {
    // The static initialiser runs once, so the hook is added a single time however many rigs are
    // constructed.
    static const bool installed = [] {
        FrameHooks::add(
            FramePhase::Render,
            [](Scene& scene) {
                if (auto* rig = scene.findService<CameraRig>()) rig->update(Time::deltaTime(), Camera::main(scene));
            },
            CameraRig::hookOrder);
        return true;
    }();
    (void)installed;
}

} // namespace

CameraRig::CameraRig(Scene& scene) : scene_(scene) { installHook(); }

long CameraRig::nextActivation() {
    static long counter = 0;
    return ++counter;
}

// Adding a camera twice has no effect. The pointers are not owned, so a camera must be removed
// before it is destroyed.
void CameraRig::add(VirtualCamera* camera) {
    if (std::find(cameras_.begin(), cameras_.end(), camera) == cameras_.end()) cameras_.push_back(camera);
}

void CameraRig::remove(VirtualCamera* camera) {
    std::erase(cameras_, camera);
    if (current_ == camera) current_ = nullptr; // the next update blends from where the view is
}

VirtualCamera* CameraRig::live() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* c : cameras_)
        if (!best || c->priority > best->priority ||
            (c->priority == best->priority && c->activation() > best->activation()))
            best = c;
    return best;
}

void CameraRig::update(float dt, Camera* camera) {
    for (VirtualCamera* c : cameras_) c->advance(dt);
    VirtualCamera* next = live();
    if (!next || !camera) {
        current_ = next;
        return;
    }
    Transform& view = camera->transform();
    // Taken once, before the last line of update first overwrites the field of view; later reads
    // would return the rig's own output.
    if (baseFov_ <= 0) baseFov_ = camera->fieldOfView;
    if (next != current_) {
        // The scene's first framing is a cut; every later change blends, also back from none.
        const bool first = !hadLive_;
        fromPosition_ = view.position();
        fromRotation_ = view.rotation();
        fromFov_ = camera->fieldOfView;
        blendLength_ = first ? 0.0f : std::max(0.0f, next->blendIn);
        blendLeft_ = blendLength_;
        current_ = next;
        hadLive_ = true;
    }
    const float wantedFov = next->fieldOfView > 0 ? next->fieldOfView : baseFov_;
    float t = 1;
    // With blendIn 2, after 0.5 seconds x is 0.25 and t is 0.0625 * 2.5 = 0.156. A cut has length
    // 0 and skips this, which also avoids dividing by zero.
    if (blendLeft_ > 0) {
        blendLeft_ = std::max(0.0f, blendLeft_ - dt);
        const float x = 1.0f - blendLeft_ / blendLength_;
        t = x * x * (3.0f - 2.0f * x);
    }
    view.setPosition(glm::mix(fromPosition_, next->statePosition(), t));
    view.setRotation(glm::slerp(fromRotation_, next->stateRotation(), t));
    camera->fieldOfView = glm::mix(fromFov_, wantedFov, t) + next->kickDegrees();
}

} // namespace nj

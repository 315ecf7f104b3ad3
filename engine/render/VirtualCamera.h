// VirtualCamera: one framing the real camera can take: where to stand relative to a follow
// target, what to look at, how softly to move, and a priority. The camera rig (CameraRig) picks
// the live one each frame: the highest priority among the active ones, and on equal priority
// the one activated most recently, so a camera switched on takes over from one that stays on.
// When the live one changes the real camera blends over `blendIn` seconds with an ease.
//
// Updated in the Render phase before drawing (after every lateUpdate and animation), on game
// time, also in headless runs.
//
//   { "type": "VirtualCamera", "fields": { "follow": "#truck", "lookAt": "#truck",
//     "followOffset": [0, 3.2, -8.5], "lookAtOffset": [0, 1, 2], "positionDamping": 0.25, "priority": 10 } }
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Weak.h"

namespace nj {

class VirtualCamera : public Component {
public:
    Weak<SceneObject> follow;         ///< the camera keeps its offset from this object; none: it stays put
    Weak<SceneObject> lookAt;         ///< the camera aims at this object; none: it keeps its own rotation
    Vec3 followOffset{0, 3, -8};      ///< metres from the follow target
    bool offsetFollowsHeading = true; ///< the offset turns with the target's heading (about y only)
    Vec3 lookAtOffset{0, 1, 0};       ///< metres added to the look-at target's position, world axes
    float positionDamping = 0.25f;    ///< seconds to close 63% of the distance to the wanted spot, 0: none
    float rotationDamping = 0.1f;     ///< seconds to close 63% of the turn, 0: none
    int priority = 10;
    float fieldOfView = 0; ///< vertical degrees while live, 0: the camera's own
    float blendIn = 0.6f;  ///< seconds of the eased blend when this camera takes over

    /// Widens the view by `degrees` at once, easing back to this camera's own over `seconds`: the
    /// punch of a take-off. The view only: nothing else changes.
    void kick(float degrees, float seconds);
    /// What the kick adds to the field of view now, degrees.
    float kickDegrees() const;

    void setFollow(Transform* target) { follow = target ? &target->object() : nullptr; }
    void setLookAt(Transform* target) { lookAt = target ? &target->object() : nullptr; }

    /// Where this camera stands and looks now (after its last update).
    Vec3 statePosition() const { return position_; }
    Quat stateRotation() const { return rotation_; }
    /// Activation order: larger is more recent.
    long activation() const { return activation_; }

    /// Moves the state towards the wanted framing by `dt` seconds (the rig calls it).
    void advance(float dt);

    void onEnable() override;
    void onDisable() override;

    static void describe(TypeInfo<VirtualCamera>& t);

private:
    Vec3 position_{0, 0, 0};
    Quat rotation_{1, 0, 0, 0};
    long activation_ = 0;
    bool fresh_ = true; ///< the first update after activation jumps straight to the framing
    float kickDegrees_ = 0, kickSeconds_ = 0, kickLeft_ = 0;
};

} // namespace nj

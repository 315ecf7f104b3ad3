// PhysicsWorld: the Bullet world of one scene (a scene service: scene.service<PhysicsWorld>()).
// The runtime steps it once per fixed step, after fixedUpdate(): moved transforms are taken in,
// Bullet advances 0.02 s, the new poses are written into the transforms, and then the step's
// collision and trigger entries are handed out. A time scale of 0 takes no fixed steps, so the
// world stands still.
//
// Drawing between steps: early in the Render phase (showOrder, before the camera rig aims and
// the scene is drawn) every moving body with `interpolate` set is shown at its pose between its
// last two steps; after everything has drawn (restoreOrder) the stepped pose is put back. Game
// code therefore only ever sees stepped poses; whatever draws or aims at a body during the
// Render phase sees the in-between one.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Scene.h"

#include <memory>
#include <vector>

class btDiscreteDynamicsWorld;

namespace nj {

class Collider;
class RigidBody;
class ContactTracker;

class PhysicsWorld : public SceneService {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    Vec3 gravity() const { return gravity_; }
    void setGravity(const Vec3& g);

    /// One fixed step of `seconds`, then its reports (the runtime calls this).
    void step(float seconds);
    /// Shows moving bodies between their last two steps, `alpha` 0..1 of the way.
    void showInterpolatedPoses(float alpha);
    /// Puts the stepped poses back where showInterpolatedPoses left them.
    void restoreSteppedPoses();

    // Module use: the parts register themselves.
    static constexpr int showOrder = -100;     ///< Render-phase order of showInterpolatedPoses
    static constexpr int restoreOrder = 20000; ///< Render-phase order of restoreSteppedPoses

    static constexpr int standaloneTag = 1;
    static constexpr int bodyTag = 2;
    btDiscreteDynamicsWorld& bullet();
    void add(RigidBody& body);
    void remove(RigidBody& body);
    void add(Collider& collider);
    void remove(Collider& collider);
    /// Drops the contact history of a collider that leaves the world.
    void forget(const Collider& collider);

private:
    struct Bullet;
    std::unique_ptr<Bullet> bullet_;
    std::unique_ptr<ContactTracker> contacts_;
    Vec3 gravity_{0, -9.81f, 0};
    std::vector<RigidBody*> bodies_;
    std::vector<Collider*> standalone_;
    bool interpolated_ = false;
};

} // namespace nj

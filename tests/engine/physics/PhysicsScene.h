// Helpers for physics tests: a scene with ground, boxes and balls built in code, and direct
// fixed steps of the scene's world.
#pragma once

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/SceneFixture.h"

namespace nj::test {

class PhysicsScene : public SceneFixture {
protected:
    PhysicsWorld& world() { return scene().service<PhysicsWorld>(); }
    /// Fixed steps of the world alone, without frames.
    void steps(int n) {
        for (int i = 0; i < n; ++i) world().step(Time::fixedDeltaTime);
    }
    SceneObject& ground(float topY = 0, Vec3 size = {200, 1, 200}) {
        SceneObject& g = scene().createObject("Ground");
        g.transform().setPosition({0, topY - size.y / 2, 0});
        g.addComponent<BoxCollider>().size = size;
        g.getComponent<BoxCollider>()->shapeChanged();
        return g;
    }
    RigidBody& box(const std::string& name, Vec3 at, float mass = 1, Vec3 size = {1, 1, 1}) {
        SceneObject& o = scene().createObject(name);
        o.transform().setPosition(at);
        auto& c = o.addComponent<BoxCollider>();
        c.size = size;
        c.shapeChanged();
        auto& b = o.addComponent<RigidBody>();
        b.setMass(mass);
        return b;
    }
};

} // namespace nj::test

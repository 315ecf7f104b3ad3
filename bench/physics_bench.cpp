// What physics costs a frame: one fixed step of a level with five trucks on its static meshes,
// one CarDamage hit on a 10,000-vertex truck, one Deform hit with four contacts on a
// 5,000-vertex prop (with its mesh collider rebuilt from the dented mesh).
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Primitives.h"
#include "engine/vehicle/VehicleController.h"
#include "game/play/CarDamage.h"
#include "game/play/Deform.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace nj;

// Resets first so that nothing left by an earlier benchmark is stepped or counted. The returned
// reference is good only until the next Runtime::reset().
Scene& freshScene() {
    Runtime::reset();
    return SceneManager::run(std::make_unique<Scene>("Bench"));
}

/// A rolling terrain of n x n cells, two triangles each, as one static triangle mesh.
void terrain(Scene& scene, int n, float cell) {
    // The grid has (n + 1) x (n + 1) shared vertices: n = 200 gives 40,401 of them and 200 x 200 x
    // 2 = 80,000 triangles. With a cell of 1, x runs from -100 to 100 and z from -20 to 180, which
    // leaves ground behind the trucks at z = 0 and under the ramps at z = 120.
    std::vector<Vec3> v;
    std::vector<std::uint32_t> t;
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x)
            v.emplace_back((x - n / 2) * cell, 0.3f * std::sin(x * 0.3f) * std::cos(z * 0.2f), z * cell - 20);
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            // Vertices are stored row by row along x, so the next row starts n + 1 further on. For
            // n = 200, x = 0, z = 1 the corners are a = 201, b = 202, c = 402, d = 403. Both
            // triangles are wound the same way, with their normals pointing up; changing the order
            // of one would turn it over.
            const std::uint32_t a = z * (n + 1) + x, b = a + 1, c = a + (n + 1), d = c + 1;
            t.insert(t.end(), {a, c, d, a, d, b});
        }
    scene.createObject("Terrain").addComponent<MeshCollider>().setMesh(std::move(v), std::move(t));
}

void truck(Scene& scene, Vec3 at) {
    SceneObject& root = scene.createObject("Truck");
    root.transform().setPosition(at);
    root.createChild("COM").transform().setLocalPosition({0, 0.2f, 0});
    auto& box = root.createChild("Body").addComponent<BoxCollider>();
    box.center = {0, 0.8f, 0};
    box.size = {1.9f, 1.8f, 4.4f};
    // The centre and size are plain fields, so the collider has to be told once both are written.
    box.shapeChanged();
    for (Vec3 w :
         {Vec3(-0.95f, 0.3f, 1.3f), Vec3(0.95f, 0.3f, 1.3f), Vec3(-0.95f, 0.3f, -1.3f), Vec3(0.95f, 0.3f, -1.3f)}) {
        SceneObject& wheel = root.createChild("Wheel");
        wheel.transform().setLocalPosition(w);
        wheel.addComponent<WheelCollider>().radius = 0.5f;
    }
    root.addComponent<RigidBody>().setMass(1500);
    // Full throttle stays set, so the trucks keep driving during the measured steps instead of
    // coming to rest.
    root.addComponent<VehicleController>().setThrottleInput(1);
}

void BM_StepFiveTrucksOnLevelMeshes(benchmark::State& state) {
    Scene& scene = freshScene();
    terrain(scene, 200, 1.0f);    // 80,000 triangles
    for (int i = 0; i < 4; ++i) { // four ramps as their own meshes
        SceneObject& ramp = scene.createObject("Ramp");
        ramp.transform().setPosition({-40.0f + 20 * i, 0, 120});
        MeshPtr wedge = primitives::wedge({10, 2.5f, 12});
        ramp.addComponent<MeshCollider>().setMesh(wedge->vertices(), wedge->triangles());
    }
    // Trucks stand at x = -40, -20, 0, 20 and 40, the first four in line with a ramp. At a height
    // of 1.5 the wheels start clear of the terrain, whose peaks reach 0.3, and drop onto it in the
    // untimed steps.
    for (int i = 0; i < 5; ++i) truck(scene, {-40.0f + 20 * i, 1.5f, 0});
    PhysicsWorld& world = scene.service<PhysicsWorld>();
    for (int i = 0; i < 100; ++i) world.step(Time::fixedDeltaTime); // settled and rolling
    for (auto _ : state) world.step(Time::fixedDeltaTime);
    state.counters["trucks"] = 5;
    Runtime::reset();
}
BENCHMARK(BM_StepFiveTrucksOnLevelMeshes)->Unit(benchmark::kMicrosecond);

void BM_CarDamageHit10kVertices(benchmark::State& state) {
    Scene& scene = freshScene();
    SceneObject& root = scene.createObject("Truck");
    MeshPtr body = primitives::box({2, 1.5f, 4.5f}, 40); // 6 x 41 x 41 = 10,086 vertices
    root.createChild("Body").addComponent<MeshFilter>().setSharedMesh(body);
    auto& damage = root.addComponent<CarDamage>();
    // No frame runs in this benchmark, so start() is called by hand, and before the loop so that
    // its cost is not timed.
    damage.start();
    state.counters["vertices"] = static_cast<double>(body->vertexCount());
    // The same hit lands on the same mesh every time, so later iterations work on vertices the
    // earlier ones have already moved. The point's z of 2.25 is half the body's length of 4.5, at
    // one end of the truck.
    for (auto _ : state) damage.OnMeshForce(Vec3(0, 0.3f, 2.25f), 0.01f);
    Runtime::reset();
}
BENCHMARK(BM_CarDamageHit10kVertices)->Unit(benchmark::kMicrosecond);

void BM_DeformHitFourContacts5kVertices(benchmark::State& state) {
    Scene& scene = freshScene();
    SceneObject& prop = scene.createObject("Barrel");
    MeshPtr mesh = primitives::box({1, 1, 1}, 28); // 6 x 29 x 29 = 5,046 vertices
    prop.addComponent<MeshFilter>().setSharedMesh(mesh);
    prop.addComponent<MeshCollider>().setMesh(mesh->vertices(), mesh->triangles());
    auto& deform = prop.addComponent<Deform>();
    deform.start();
    Collision hit;
    hit.impulse = {0, 50, 0};
    // With a box of side 1, a coordinate of 0.5 lies on a face: two contacts are on the x side and
    // two on the top. The four are spread out so that each has its own neighbourhood of vertices.
    for (Vec3 p : {Vec3(0.5f, 0.4f, 0.1f), Vec3(0.5f, 0.3f, 0.2f), Vec3(0.4f, 0.5f, 0.3f), Vec3(0.3f, 0.5f, 0.4f)})
        hit.contacts.push_back({p, {1, 0, 0}, 0});
    state.counters["vertices"] = static_cast<double>(mesh->vertexCount());
    for (auto _ : state) deform.onCollisionEnter(hit);
    Runtime::reset();
}
BENCHMARK(BM_DeformHitFourContacts5kVertices)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

// The garage's five trucks as the scenes instantiate them: each builds, carries the "Player"
// tag, the "COM" marker, four wheels and the two boost flames, and draws with its own paint; each
// is a physics truck that stands still until level play releases it, and handles like no other.
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/VirtualCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "game/play/CarDamage.h"
#include "tests/support/SceneFixture.h"

#include <set>

namespace nj {
namespace {

using TruckTemplatesTest = test::SceneFixtureWith<render::registerTypes>;

// Each set gathers one value per truck over the loop and is checked only at the end. A set drops
// duplicates, so five entries mean five different values, while two trucks of equal mass would
// leave four.
TEST_F(TruckTemplatesTest, EveryTruckBuildsWithBodyWheelsAndItsOwnPaint) {
    std::set<const Material*> paints;
    std::set<float> masses, topSpeeds;
    for (const char* path :
         {"Trucks/Hollisk", "Trucks/Velmund", "Trucks/Brakkor", "Trucks/Quorrin", "Trucks/Zendral"}) {
        SCOPED_TRACE(path);
        // The loop destroys no truck before making the next, so all five share one scene. The
        // paint check leans on that: its set holds bare pointers, and a freed material's address
        // could come back for another truck.
        SceneObject* truck = scene().instantiate(path);
        // A failed ASSERT leaves the whole test, not just this turn of the loop, so the later
        // trucks and the three counts at the end then go unchecked.
        ASSERT_NE(truck, nullptr);
        EXPECT_TRUE(truck->compareTag("Player"));
        EXPECT_NE(truck->findChild("COM"), nullptr);
        for (const char* wheel : {"Wheels/WheelFL", "Wheels/WheelFR", "Wheels/WheelRL", "Wheels/WheelRR"})
            EXPECT_NE(truck->findChild(wheel), nullptr) << wheel;
        for (const char* flame : {"boosteffect1", "boosteffect2"}) {
            SceneObject* f = truck->findChild(flame);
            ASSERT_NE(f, nullptr) << flame;
            EXPECT_FALSE(f->activeSelf()) << "the flames wait for a boost";
            EXPECT_NE(f->getComponent<ParticleSystem>(), nullptr);
        }
        auto* chassis = truck->findChild("Body/Chassis");
        ASSERT_NE(chassis, nullptr);
        EXPECT_GT(chassis->getComponent<MeshFilter>()->drawnMesh()->vertexCount(), 24u) << "enough vertices to dent";
        // Materials are told apart by identity, not by colour: two trucks sharing one material
        // object give a single entry.
        paints.insert(chassis->getComponent<MeshRenderer>()->sharedMaterial().get());
        EXPECT_GT(truck->getComponentsInChildren<MeshRenderer>().size(), 20u);

        auto* body = truck->getComponent<RigidBody>();
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->isKinematic()) << "stands on its garage stand until level play releases it";
        // Floats compare exactly here, so the slightest difference makes another entry.
        masses.insert(body->mass());
        auto* drive = truck->getComponent<VehicleController>();
        ASSERT_NE(drive, nullptr);
        topSpeeds.insert(drive->engine.topSpeed);
        EXPECT_NE(truck->getComponent<CarDamage>(), nullptr);
        const auto wheels = truck->getComponentsInChildren<WheelCollider>(true);
        // Exactly four: an extra collider under another name fails here, though the lookups by
        // name above would not notice it.
        ASSERT_EQ(wheels.size(), 4u);
        for (const WheelCollider* w : wheels) EXPECT_NE(w->wheelMesh, nullptr) << "turns a visible wheel";
    }
    EXPECT_EQ(paints.size(), 5u);
    EXPECT_EQ(masses.size(), 5u) << "each truck carries its own weight";
    EXPECT_EQ(topSpeeds.size(), 5u) << "and its own engine";
}

// Stands and cameras pair up by number, Bay0 with GarageVcam0 up to Bay4 with GarageVcam4, so
// numbering them from 1 would fail at i = 0.
TEST_F(TruckTemplatesTest, TheShowroomHasFiveStandsEachWithItsOwnCameraSwitchedOff) {
    SceneObject* showroom = scene().instantiate("Garage/Showroom");
    ASSERT_NE(showroom, nullptr);
    for (int i = 0; i < 5; ++i) {
        const std::string n = std::to_string(i);
        EXPECT_NE(showroom->findChild("Bay" + n), nullptr);
        SceneObject* cam = showroom->findChild("GarageVcam" + n);
        ASSERT_NE(cam, nullptr);
        EXPECT_FALSE(cam->activeSelf()) << "the garage shows one truck's camera at a time";
        EXPECT_NE(cam->getComponent<VirtualCamera>(), nullptr);
    }
}

} // namespace
} // namespace nj

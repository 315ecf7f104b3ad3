// The garage's five trucks as the scenes instantiate them: each builds, carries the "Player"
// tag, the "COM" marker, four wheels and the two boost flames, and draws with its own paint.
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/VirtualCamera.h"
#include "tests/support/SceneFixture.h"

#include <set>

namespace nj {
namespace {

using TruckTemplatesTest = test::SceneFixtureWith<render::registerTypes>;

// Instantiates each truck template into one scene and checks the parts found by name or path under
// its root. The trucks stay in the scene together, so their chassis materials can be compared at
// the end. A failed ASSERT ends the whole test, leaving the remaining trucks unchecked; the trace
// names the one at fault.
TEST_F(TruckTemplatesTest, EveryTruckBuildsWithBodyWheelsAndItsOwnPaint) {
    // Materials are compared by address, so two trucks sharing one material object would leave
    // fewer than five entries.
    std::set<const Material*> paints;
    for (const char* path : {"Trucks/Hollisk", "Trucks/Velmund", "Trucks/Brakkor", "Trucks/Quorrin", "Trucks/Zendral"}) {
        SCOPED_TRACE(path);
        SceneObject* truck = scene().instantiate(path);
        ASSERT_NE(truck, nullptr);
        EXPECT_TRUE(truck->compareTag("Player"));
        EXPECT_NE(truck->findChild("COM"), nullptr);
        for (const char* wheel : {"Wheels/WheelFL", "Wheels/WheelFR", "Wheels/WheelRL", "Wheels/WheelRR"})
            EXPECT_NE(truck->findChild(wheel), nullptr) << wheel;
        for (const char* flame : {"boosteffect1", "boosteffect2"}) {
            // The flame is found by name even though it is switched off.
            SceneObject* f = truck->findChild(flame);
            ASSERT_NE(f, nullptr) << flame;
            EXPECT_FALSE(f->activeSelf()) << "the flames wait for a boost";
            EXPECT_NE(f->getComponent<ParticleSystem>(), nullptr);
        }
        auto* chassis = truck->findChild("Body/Chassis");
        ASSERT_NE(chassis, nullptr);
        EXPECT_GT(chassis->getComponent<MeshFilter>()->drawnMesh()->vertexCount(), 24u) << "enough vertices to dent";
        paints.insert(chassis->getComponent<MeshRenderer>()->sharedMaterial().get());
        EXPECT_GT(truck->getComponentsInChildren<MeshRenderer>().size(), 20u);
    }
    EXPECT_EQ(paints.size(), 5u);
}

// Stands and cameras are paired by number, Stand0 with GarageVcam0 up to Stand4 with GarageVcam4.
// A sixth pair would go unnoticed, as only these names are looked up.
TEST_F(TruckTemplatesTest, TheShowroomHasFiveStandsEachWithItsOwnCameraSwitchedOff) {
    SceneObject* showroom = scene().instantiate("Garage/Showroom");
    ASSERT_NE(showroom, nullptr);
    for (int i = 0; i < 5; ++i) {
        const std::string n = std::to_string(i);
        EXPECT_NE(showroom->findChild("Stand" + n), nullptr);
        SceneObject* cam = showroom->findChild("GarageVcam" + n);
        ASSERT_NE(cam, nullptr);
        EXPECT_FALSE(cam->activeSelf()) << "the garage shows one truck's camera at a time";
        EXPECT_NE(cam->getComponent<VirtualCamera>(), nullptr);
    }
}

} // namespace
} // namespace nj

// The physics demo scene end to end: the truck at full throttle takes the ramp, dents on
// landing, is stopped at the finish and says where it came to rest.
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/VehicleController.h"
#include "game/effects/RestReport.h"
#include "tests/support/SceneFixture.h"

#include <gmock/gmock.h>

namespace nj {
namespace {

class PhysicsDemoTest : public test::SceneFixture {};

TEST_F(PhysicsDemoTest, TruckJumpsDentsAndComesToRestPastTheFinish) {
    std::vector<std::string> lines;
    const int sink = Log::addSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    ASSERT_TRUE(SceneManager::openNow("PhysicsDemo"));
    Scene& s = *SceneManager::activeScene();
    SceneObject* truck = s.find("DemoTruck");
    ASSERT_NE(truck, nullptr);
    simulate(3.0);
    EXPECT_GT(truck->getComponent<VehicleController>()->forwardSpeed(), 10) << "driving under its own engine";
    simulate(7.0);
    Log::removeSink(sink);
    auto* report = truck->getComponent<RestReport>();
    EXPECT_TRUE(report->reported());
    EXPECT_GT(report->dentedVertices(), 0);
    EXPECT_GT(truck->transform().position().z, 72) << "past the finish gate";
    EXPECT_LT(glm::length(truck->getComponent<RigidBody>()->velocity()), 0.1f);
    EXPECT_THAT(lines, ::testing::Contains(
                           ::testing::MatchesRegex("truck came to rest at \\(.*\\); [1-9][0-9]* vertices dented")));
}

} // namespace
} // namespace nj

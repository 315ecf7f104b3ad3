// Where a truck ended against the finish: measured from the near face of the level's finish
// trigger to the truck's most advanced corner, along the track, and the log line that says it.
#include "engine/core/Scene.h"
#include "game/play/FinishDistance.h"
#include "tests/support/SceneFixture.h"

#include <gmock/gmock.h>

namespace nj {
namespace {

using testing::FloatNear;

class FinishDistanceTest : public test::SceneFixture {
protected:
    /// A level whose finish gate stands at the origin turned `gateYaw` degrees, the finish
    /// trigger 1 m deep as in the game's gate, and a 4.4 m long truck box beside it.
    void build(float gateYaw) {
        load(R"({ "objects": [
            { "name": "Level", "children": [
                { "name": "FinishGate", "position": [0, 3, 0], "rotation": [0, )" +
             std::to_string(gateYaw) + R"(, 0], "children": [
                    { "name": "FinishTrigger", "tag": "complete", "position": [0, 1.75, 0],
                      "components": [ { "type": "BoxCollider", "fields": { "isTrigger": true, "size": [10, 3.5, 1] } } ] } ] } ] },
            { "name": "Empty" },
            { "name": "Truck", "components": [
                { "type": "BoxCollider", "fields": { "center": [0, 1, 0], "size": [1.9, 1.4, 4.4] } } ] } ] })");
    }
    SceneObject& object(const char* name) { return *scene().find(name); }
};

TEST_F(FinishDistanceTest, MeasuresTheTrucksNoseFromTheNearFaceOfTheFinishAlongTheTrack) {
    // clang-format off
    struct Case { float gateYaw; Vec3 truckAt; Vec3 truckTurn; float past; };
    const Case cases[] = {
        // gate yaw  truck position       truck turn (°)   metres past the line
        {   0,       {0,   3,  -10},      {0,   0, 0},      -7.3f },   // nose at -7.8, line at -0.5
        {   0,       {0,   3,  -2.6f},    {0,   0, 0},       0.1f },   // just through: a win
        {   0,       {3,   3,  -10},      {0,   0, 0},      -7.3f },   // off to the side: along the track only
        {   0,       {0,   3,  -10},      {0,  90, 0},      -8.55f },  // sideways: its flank leads
        {   0,       {0,   0,  -30},      {90,  0, 0},      -27.8f },  // nose down in the pit: the roof leads
        {   0,       {0,  20,   40},      {0,   0, 0},      42.7f },   // sailed over the gate
        { 180,       {0,   3,   10},      {0, 180, 0},      -7.3f },   // a track run the other way
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "truck at z " << c.truckAt.z << " turned " << c.truckTurn.y);
        build(c.gateYaw);
        SceneObject& truck = object("Truck");
        truck.transform().setPosition(c.truckAt);
        truck.transform().setEulerAngles(c.truckTurn);
        const auto past = distancePastFinish(object("Level"), truck);
        ASSERT_TRUE(past.has_value());
        EXPECT_THAT(*past, FloatNear(c.past, 1e-3f));
    }
}

TEST_F(FinishDistanceTest, FindsTheTriggerTheFinishSwitchedOffAndNothingWithoutOne) {
    build(0);
    object("FinishTrigger").setActive(false); // as the finish does once a truck went through
    object("Truck").transform().setPosition({0, 3, -10});
    EXPECT_TRUE(distancePastFinish(object("Level"), object("Truck")).has_value());
    EXPECT_FALSE(distancePastFinish(object("Empty"), object("Truck")).has_value());
}

TEST(TruckEndedLineTest, SaysBeforeOrPastWithOneDecimalAndNeverMinusZero) {
    // clang-format off
    struct Case { float past; const char* line; };
    const Case cases[] = {
        //  metres past   line
        {   -7.3f,        "truck ended 7.3 m before the finish"  },
        {   -0.04f,       "truck ended 0.0 m before the finish"  },   // short by a hair: still short
        {    0.0f,        "truck ended 0.0 m past the finish"    },   // on the line counts as through
        {   42.66f,       "truck ended 42.7 m past the finish"   },
        { -123.449f,      "truck ended 123.4 m before the finish" },
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(truckEndedLine(c.past), c.line) << c.past;
}

} // namespace
} // namespace nj

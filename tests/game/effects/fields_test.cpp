// Every designer field of the physics, vehicle and effects types loads from a scene file and
// reads back as written.
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneReader.h"
#include "tests/support/SceneFixture.h"

#include <gmock/gmock.h>

namespace nj {
namespace {

// clang-format off
struct FieldsCase { const char* type; const char* fields; };
// Each row holds one component type and a JSON value for each of its fields, so a field added to a
// registered type needs a value here too. "#other" points at the second object the test puts in
// the scene. The fractions are ones that binary floating point holds exactly (0.25, 0.5, 0.75), so
// a value that passes through a float still equals the parsed double; 0.1 would not.
const FieldsCase typeCases[] = {
    //  type                  fields as a scene writes them
    {   "RigidBody",          R"({"mass": 1500, "drag": 3, "angularDrag": 0.5, "useGravity": false, "isKinematic": true, "centerOfMass": [0, 0.25, 0.5], "interpolate": false})" },
    {   "BoxCollider",        R"({"isTrigger": true, "center": [0, 1, 0], "friction": 0.25, "bounciness": 0.5, "size": [2, 1, 4]})" },
    {   "SphereCollider",     R"({"isTrigger": false, "center": [0, 0, 0], "friction": 0.5, "bounciness": 0, "radius": 0.75})" },
    {   "CapsuleCollider",    R"({"isTrigger": false, "center": [0, 0, 0], "friction": 0.5, "bounciness": 0, "radius": 0.25, "height": 3, "direction": 2})" },
    {   "MeshCollider",       R"({"isTrigger": false, "center": [0, 0, 0], "friction": 0.5, "bounciness": 0, "convex": true})" },
    {   "WheelCollider",      R"({"radius": 0.5, "suspensionDistance": 0.25, "suspensionStiffness": 30, "dampingCompression": 4, "dampingRelaxation": 2, "friction": 1.5, "rollInfluence": 0.25, "motorTorque": 10, "brakeTorque": 5, "steerAngle": 20, "wheelMesh": "#other"})" },
    {   "VehicleController",  R"({"throttleInput": 1, "engine": {"maxTorque": 300, "idleRpm": 800, "redlineRpm": 5000, "gearRatio": 8, "topSpeed": 12, "torqueCurve": [[0, 0.5], [5000, 0]]}, "frontDrive": false, "rearDrive": true, "rollingResistance": 20, "engineRunning": false})" },
    {   "CarDamage",          R"({"maxMoveDelta": 0.5, "maxCollisionStrength": 20, "YforceDamp": 0.25, "demolutionRange": 0.75, "impactDirManipulator": 0.5, "MeshList": []})" },
    {   "Deform",             R"({"deformRadius": 0.5, "maxDeform": 0.25, "damageFalloff": 0.5, "damageMultiplier": 2, "minDamage": 3})" },
    {   "CarController",      R"({"WheelFL": null, "WheelFR": null, "WheelRL": null, "WheelRR": null, "WheelFLtrans": "#other", "WheelFRtrans": null, "WheelRLtrans": null, "WheelRRtrans": null, "centreofmass": "#other", "speed": [1, 1.5, 2]})" },
    {   "WheelRotator",       R"({"speed": 90})" },
    {   "WheelCollideScript", R"({})" },
    {   "Waypoints",          R"({"waypoints": ["#other"], "current": 0, "speed": 5})" },
    {   "MoveFlare",          R"({"PositionToMove": "#other", "OriginalPosition": null})" },
    {   "SwapTexture",        R"({"materials0": [], "materials1": []})" },
    {   "movementoftexture",  R"({"scrollSpeed": 0.25})" },
    {   "camerafollow",       R"({"EXPLOSION": null, "clapping": null, "nitro": null, "adsource": null})" },
    {   "scri",               R"({"canvas": "#other"})" },
    {   "RestReport",         R"({"restSpeed": 0.5, "restSeconds": 2})" },
};
// clang-format on

class FieldsTest : public test::SceneFixture {};

// For each row, builds a scene with the component on "Subject", loads it, then writes each field
// back to JSON and compares it with the row. The ASSERT lines leave the whole test, so the rows
// after a missing type or component are not run.
TEST_F(FieldsTest, EveryFieldLoadsAndReadsBack) {
    for (const FieldsCase& c : typeCases) {
        const ComponentType* type = TypeRegistry::get().find(c.type);
        ASSERT_NE(type, nullptr) << c.type;
        const nlohmann::json fields = nlohmann::json::parse(c.fields);
        // Checks the table against the registry: a registered field that the row leaves out fails
        // here instead of going unnoticed.
        for (const auto& [name, desc] : type->fields)
            EXPECT_TRUE(fields.contains(name)) << c.type << "." << name << " untested";
        // In these braces a list made only of pairs that start with a string becomes a JSON
        // object, and any other list an array. The extra braces around the component are therefore
        // needed: without them "components" would be an object, not an array of one.
        nlohmann::json scene = {{"objects",
                                 {{{"id", "other"}, {"name", "Other"}},
                                  {{"name", "Subject"}, {"components", {{{"type", c.type}, {"fields", fields}}}}}}}};
        Scene& s = load(scene.dump());
        SceneObject* subject = s.find("Subject");
        ASSERT_NE(subject, nullptr) << c.type;
        const Component* component = nullptr;
        // Descriptors are compared by address, so type() has to return the same entry that the
        // registry handed out above.
        for (const auto& comp : subject->components())
            if (comp->type() == type) component = comp.get();
        ASSERT_NE(component, nullptr) << c.type;
        for (const auto& [name, value] : fields.items()) {
            // Each name of the row is looked up with at(), so a row may only name fields the type
            // has registered.
            const nlohmann::json back = type->fields.at(name).write(*component);
            // References read back by name; that they resolved to something is what counts.
            const bool reference = value.is_string() && value.get<std::string>().starts_with("#");
            // Only the first element is looked at, so a list of references must start with one. An
            // empty list, such as MeshList, falls through to the exact comparison, and so do lists
            // of numbers such as speed.
            const bool references = value.is_array() && !value.empty() && value[0].is_string();
            if (reference)
                EXPECT_FALSE(back.is_null()) << c.type << "." << name;
            else if (references)
                EXPECT_EQ(back.size(), value.size()) << c.type << "." << name;
            else
                EXPECT_EQ(back, value) << c.type << "." << name;
        }
    }
}

// Puts each faulty engine value into a VehicleController and expects the build to throw a
// SceneError that says where the fault is.
TEST_F(FieldsTest, BadEngineValuesAreRefusedNamingWhere) {
    // clang-format off
    struct BadCase { const char* engine; const char* message; };
    // The messages are matched as substrings, so a row gives only the part that matters. A wrong
    // value type is reported with the path down to the key (fields.engine.maxTorque), the other
    // faults with the path of the engine itself.
    const BadCase cases[] = {
        //  engine                                     error names
        {   R"({"topSpeed": 12, "turbo": 1})",         "fields.engine: unknown engine key \"turbo\"" },
        {   R"({"idleRpm": 6000})",                    "fields.engine: engine values out of range" },   // idle above redline
        {   R"({"maxTorque": "lots"})",                "fields.engine.maxTorque" },
        {   R"([420])",                                "fields.engine: expected an object" },
    };
    // clang-format on
    for (const BadCase& c : cases) {
        // The text stops right after "engine": and the tail closes, in order, fields, the
        // component, the components list, the truck, the objects list and the scene. The
        // std::string is needed because a literal and a const char* cannot be joined with +.
        const std::string scene =
            std::string(
                R"({"objects": [{"name": "Truck", "components": [{"type": "VehicleController", "fields": {"engine": )") +
            c.engine + "}}]}]}";
        SceneReader reader;
        try {
            reader.buildSceneFromText(scene, "scenes/Bad.json");
            // Reached only when the build did not throw. The failure is not fatal, so the
            // remaining cases still run.
            ADD_FAILURE() << "accepted " << c.engine;
        } catch (const SceneError& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr(c.message));
        }
    }
}

} // namespace
} // namespace nj

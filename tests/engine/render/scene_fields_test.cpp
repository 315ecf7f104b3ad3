// Every designer field of the render components, set in a scene file to something other than
// its default, loads and reads back as written.
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/VirtualCamera.h"
#include "tests/support/SceneFixture.h"

namespace nj {
namespace {

using SceneFieldsTest = test::SceneFixtureWith<render::registerTypes>;

// A scene of two objects that serves as both the input and the expected output: the test loads it,
// then compares each field it finds here with what the loaded component writes back. The truck
// exists only so that the camera's "#truck" references have a target. Nearly all the numbers are
// whole or binary fractions such as 0.25, which survive a trip through float unchanged; 0.1 in a
// float field would come back slightly different and fail the comparison.
const char* sceneText = R"({ "objects": [
  { "id": "truck", "name": "Truck" },
  { "name": "Probe", "components": [
    { "type": "MeshFilter", "fields": { "mesh": {"primitive": "cylinder", "radius": 0.5, "height": 0.3, "axis": "x"} } },
    { "type": "MeshRenderer", "fields": { "materials": ["Trucks/Chrome", {"color": "#d94a3aff", "texture": {"pattern": "road"}, "offset": [0.5, 0], "scale": [4, 1],
        "shading": "unlit", "specular": 0.5, "gloss": 8, "emission": "#102030ff", "transparent": true}], "castShadows": false } },
    { "type": "Camera", "fields": { "fieldOfView": 45, "nearClip": 0.5, "farClip": 900 } },
    { "type": "Light", "fields": { "color": [1, 0.5, 0.25, 1], "intensity": 2, "shadows": false } },
    { "type": "ParticleSystem", "fields": { "playOnAwake": false, "duration": 2, "emitRate": 5, "burst": 3, "maxParticles": 50,
        "lifetime": 2, "lifetimeRandom": 0.5, "speed": 1, "speedRandom": 0, "direction": [0, 0, -1], "spread": 5, "emitRadius": 0.25,
        "size": 0.25, "endSize": 1, "startColor": [1, 0, 0, 1], "endColor": [0, 0, 1, 0.5], "colors": [[1, 1, 0, 1]],
        "gravity": -0.5, "drag": 2, "spin": 90, "worldSpace": false, "additive": true, "shape": "square", "destroyWhenDone": true } },
    { "type": "VirtualCamera", "fields": { "follow": "#truck", "lookAt": "#truck", "followOffset": [1, 2, -3], "offsetFollowsHeading": false,
        "lookAtOffset": [0, 0.5, 0], "positionDamping": 0, "rotationDamping": 0.5, "priority": 20, "fieldOfView": 40, "blendIn": 1 } } ] } ] })";

// Fields are taken from the text, not from the registered types, so a field missing above goes
// unchecked here.
TEST_F(SceneFieldsTest, EveryFieldLoadsAndReadsBackAsWritten) {
    Scene& s = load(sceneText);
    SceneObject* probe = s.find("Probe");
    ASSERT_NE(probe, nullptr);
    // Index 1 is the probe, so the truck has to stay the first object in the text.
    const auto written = nlohmann::json::parse(sceneText)["objects"][1]["components"];
    for (const auto& c : written) {
        const ComponentType* type = TypeRegistry::get().find(c["type"].get<std::string>());
        ASSERT_NE(type, nullptr) << c["type"];
        const Component* loaded = nullptr;
        // Matching on the type alone works because the probe has one component of each type.
        for (const auto& comp : probe->components())
            if (comp->type() == type) loaded = comp.get();
        ASSERT_NE(loaded, nullptr) << type->name;
        for (const auto& [name, value] : c["fields"].items()) {
            // Only a field whose whole value is a "#..." string is skipped. The material colours
            // sit inside an array, so they are still compared.
            if (value.is_string() && value.get<std::string>().starts_with("#")) continue; // references: below
            // JSON equality ignores key order and treats 45 and 45.0 as equal, but array order
            // counts.
            EXPECT_EQ(type->fields.at(name).write(*loaded), value) << type->name << "." << name;
        }
    }
    auto* vcam = probe->getComponent<VirtualCamera>();
    EXPECT_EQ(vcam->follow.get(), s.find("Truck"));
    EXPECT_EQ(vcam->lookAt.get(), s.find("Truck"));
}

} // namespace
} // namespace nj

// Every registered component type: a scene that names each of its designer fields, with the
// values a fresh component holds, loads and reads back the same values. Catches fields whose
// scene form cannot be read back and types that cannot be built from a scene at all.
#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneReader.h"
#include "tests/support/SceneFixture.h"

namespace nj {
namespace {

using RegistryRoundTrip = test::SceneFixture;

TEST_F(RegistryRoundTrip, EveryTypeLoadsEveryFieldAndReadsItBack) {
    auto& reader = static_cast<SceneReader&>(*SceneManager::source());
    const auto types = TypeRegistry::get().all();
    ASSERT_FALSE(types.empty());
    for (const ComponentType* type : types) {
        std::unique_ptr<Component> fresh = type->create();
        nlohmann::json fields = nlohmann::json::object();
        for (const auto& [name, field] : type->fields) fields[name] = field.write(*fresh);
        const nlohmann::json scene = {
            {"objects",
             {{{"name", "Probe"}, {"active", false}, {"components", {{{"type", type->name}, {"fields", fields}}}}}}}};
        std::unique_ptr<Scene> built;
        try {
            built = reader.buildSceneFromText(scene.dump(), "scenes/" + type->name + ".json");
        } catch (const SceneError& e) {
            ADD_FAILURE() << type->name << ": " << e.what();
            continue;
        }
        const Component& loaded = *built->roots().front()->components().front();
        for (const auto& [name, field] : type->fields)
            EXPECT_EQ(field.write(loaded), fields[name]) << type->name << "." << name;
    }
}

} // namespace
} // namespace nj

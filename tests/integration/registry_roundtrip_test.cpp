// Every registered component type: a scene that names each of its designer fields, with the
// values a fresh component holds, loads and reads back the same values. Catches fields whose
// scene form cannot be read back and types that cannot be built from a scene at all. A field
// whose fresh value a scene may not hold (a theme's levels must each name their objects) is given
// a loadable one instead, and only its load is checked.
#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneReader.h"
#include "tests/support/SceneFixture.h"

namespace nj {
namespace {

using RegistryRoundTrip = test::SceneFixture;

/// The loadable values of fields whose fresh value is not one, by "Type.field"; "#probe" is the
/// probe object itself.
nlohmann::json loadableInstead(const std::string& typeAndField) {
    if (typeAndField != "GameManager.levels") return nullptr;
    const nlohmann::json level = {{"object", "#probe"},
                                  {"spawnPoint", "#probe"},
                                  {"centreOfMass", {0, 0, 0}},
                                  {"pushSpeed", 60},
                                  {"needleSpeed", 1}};
    return nlohmann::json::array({level, level, level, level, level, level, level, level, level, level});
}

TEST_F(RegistryRoundTrip, EveryTypeLoadsEveryFieldAndReadsItBack) {
    auto& reader = static_cast<SceneReader&>(*SceneManager::source());
    const auto types = TypeRegistry::get().all();
    ASSERT_FALSE(types.empty());
    for (const ComponentType* type : types) {
        std::unique_ptr<Component> fresh = type->create();
        nlohmann::json fields = nlohmann::json::object();
        for (const auto& [name, field] : type->fields) {
            const nlohmann::json instead = loadableInstead(type->name + "." + name);
            fields[name] = instead.is_null() ? field.write(*fresh) : instead;
        }
        const nlohmann::json scene = {{"objects",
                                       {{{"id", "probe"},
                                         {"name", "Probe"},
                                         {"active", false},
                                         {"components", {{{"type", type->name}, {"fields", fields}}}}}}}};
        std::unique_ptr<Scene> built;
        try {
            built = reader.buildSceneFromText(scene.dump(), "scenes/" + type->name + ".json");
        } catch (const SceneError& e) {
            ADD_FAILURE() << type->name << ": " << e.what();
            continue;
        }
        const Component& loaded = *built->roots().front()->components().front();
        for (const auto& [name, field] : type->fields)
            if (loadableInstead(type->name + "." + name).is_null()) {
                EXPECT_EQ(field.write(loaded), fields[name]) << type->name << "." << name;
            }
    }
}

} // namespace
} // namespace nj

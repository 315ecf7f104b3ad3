// nj_scenetree [SCENE...]: builds each scene (default: the build order of content/ in the working
// directory) and prints its objects depth first, one line an object and one a component field:
//   Casel/LevelPlay active=0 tag= pos=[0,0,0] rot=[0,0,0] scale=[1,1,1]
//   Casel/LevelPlay:GameManager.countTimer = 5
// Two runs diff cleanly: a change to the code or the content that should not change what the
// scenes build shows only the lines it did change.
#include "engine/core/FieldCodec.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/SceneReader.h"
#include "game/AllTypes.h"

#include <iostream>
#include <string>

namespace {

std::string text(const nj::Vec3& v) { return nj::FieldCodec<nj::Vec3>::write(v).dump(); }

void print(const nj::SceneObject& o, const std::string& parent) {
    const std::string path = parent + "/" + o.name();
    const nj::Transform& t = o.transform();
    std::cout << path << " active=" << o.activeSelf() << " tag=" << o.tag() << " pos=" << text(t.localPosition())
              << " rot=" << text(t.localEulerAngles()) << " scale=" << text(t.localScale()) << '\n';
    for (const auto& c : o.components()) {
        const nj::ComponentType* type = nj::TypeRegistry::get().typeOf(*c);
        const std::string name = type ? type->name : std::string("?");
        std::cout << path << ":" << name << '\n';
        if (type)
            for (const auto& [field, desc] : type->fields)
                std::cout << path << ":" << name << "." << field << " = " << desc.write(*c).dump() << '\n';
    }
    for (const auto& child : o.children()) print(*child, path);
}

} // namespace

int main(int argc, char** argv) {
    nj::registerAllTypes();
    try {
        nj::SceneReader reader;
        std::vector<std::string> names(argv + 1, argv + argc);
        if (names.empty()) names = reader.buildOrder();
        for (const auto& name : names) {
            const auto scene = reader.buildScene(name, -1);
            for (const auto& root : scene->roots()) print(*root, name);
        }
    } catch (const nj::SceneError& e) {
        std::cerr << "nj_scenetree: " << e.what() << '\n';
        return 1;
    }
    return 0;
}

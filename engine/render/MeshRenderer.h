// MeshRenderer: draws its object's MeshFilter mesh with one or more materials (each material a
// pass over the whole mesh). The scene names shared materials; material() gives this renderer
// its own copy the first time it is asked, so one object's texture scroll or colour change stays
// on that object.
//
//   { "type": "MeshRenderer", "fields": { "material": "Materials/Red.json" } }
//   { "type": "MeshRenderer", "fields": { "materials": [ {"color": "#d94a3a"}, "Chrome" ] } }
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/AssetCodecs.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"

#include <vector>

namespace nj {

class MeshRenderer : public Component {
public:
    bool castShadows = true; ///< drawn into the sun's shadow map

    const std::vector<MaterialPtr>& sharedMaterials() const;
    /// Replaces the whole set (SwapTexture); own copies are dropped.
    void setSharedMaterials(std::vector<MaterialPtr> materials);
    MaterialPtr sharedMaterial() const;
    void setSharedMaterial(MaterialPtr material) { setSharedMaterials({std::move(material)}); }
    /// This renderer's own copy of its first material, made on first use.
    Material& material();
    /// Own copies of every material, made on first use.
    const std::vector<MaterialPtr>& materials();

    /// The MeshFilter beside it (looked up once, again after it is gone), or nullptr.
    MeshFilter* filter();

    void onEnable() override;
    void onDisable() override;

    static void describe(TypeInfo<MeshRenderer>& t) {
        t.field("material", &MeshRenderer::first_);
        t.field("materials", &MeshRenderer::list_);
        t.field("castShadows", &MeshRenderer::castShadows);
    }

private:
    void merge() const;
    mutable MaterialPtr first_;             ///< scene field "material": becomes the first of the set
    mutable std::vector<MaterialPtr> list_; ///< the set
    bool instanced_ = false;
    Weak<MeshFilter> filter_;
};

} // namespace nj

/*
 * Keeps one material list fed by two scene fields, and clones its entries on first request for own
 * copies. The accessors call merge() first, so first_ has already moved to the front of list_ when
 * they read it. instanced_ limits the cloning to once per assigned set.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/RenderWorld.h"

namespace nj {

void MeshRenderer::merge() const {
    if (!first_) return;
    if (list_.empty())
        list_.push_back(std::move(first_));
    else
        list_.front() = std::move(first_);
    first_.reset();
}

const std::vector<MaterialPtr>& MeshRenderer::sharedMaterials() const {
    merge();
    return list_;
}

void MeshRenderer::setSharedMaterials(std::vector<MaterialPtr> materials) {
    // A pending first_ must go too, or the next merge() would overwrite the front of the new set.
    first_.reset();
    list_ = std::move(materials);
    instanced_ = false;
}

MaterialPtr MeshRenderer::sharedMaterial() const {
    merge();
    return list_.empty() ? nullptr : list_.front();
}

const std::vector<MaterialPtr>& MeshRenderer::materials() {
    merge();
    if (!instanced_) {
        for (auto& m : list_) m = m ? m->clone() : std::make_shared<Material>();
        instanced_ = true;
    }
    return list_;
}

Material& MeshRenderer::material() {
    merge();
    // An empty set gets a default material, so front() below has an element to return.
    if (list_.empty()) list_.push_back(std::make_shared<Material>());
    return *materials().front();
}

MeshFilter* MeshRenderer::filter() {
    if (!filter_) filter_ = getComponent<MeshFilter>();
    return filter_.get();
}

void MeshRenderer::onEnable() { RenderWorld::join(*this, &RenderWorld::renderers, this); }
void MeshRenderer::onDisable() { RenderWorld::leave(*this, &RenderWorld::renderers, this); }

} // namespace nj

/*
 * Copies materials, and routes the by-name texture accessors through known(), so an unknown
 * property changes nothing and reads as a neutral value.
 */
#include "engine/render/Material.h"

#include "engine/core/Log.h"

namespace nj {

std::shared_ptr<Material> Material::clone() const {
    // Starts from a full copy, so a field added to Material later is carried over without a change
    // here.
    auto m = std::make_shared<Material>(*this);
    m->name = name + " (instance)";
    m->file.clear();
    return m;
}

bool Material::known(std::string_view property) const {
    if (property == mainTexture) return true;
    Log::warn("material \"", name, "\": no texture property \"", property, "\" (only \"_MainTex\")");
    return false;
}

void Material::setTextureOffset(std::string_view property, Vec2 offset) {
    if (known(property)) offset_ = offset;
}
Vec2 Material::textureOffset(std::string_view property) const { return known(property) ? offset_ : Vec2(0, 0); }
void Material::setTextureScale(std::string_view property, Vec2 scale) {
    if (known(property)) scale_ = scale;
}
Vec2 Material::textureScale(std::string_view property) const { return known(property) ? scale_ : Vec2(1, 1); }

} // namespace nj

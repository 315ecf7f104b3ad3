/*
 * Resolves a sprite to its pixels, with a run-time picture winning over the name, and reads sprite
 * names from scene data.
 */
#include "engine/ui/Sprite.h"

#include "engine/platform/RgbaImage.h"
#include "engine/ui/SpriteLibrary.h"

namespace nj {

const RgbaImage* Sprite::image() const {
    if (picture) return picture.get();
    return name.empty() ? nullptr : SpriteLibrary::find(name);
}

Sprite Sprite::fromImage(RgbaImage image) { return Sprite{"", std::make_shared<const RgbaImage>(std::move(image))}; }

void FieldCodec<Sprite>::read(const nlohmann::json& j, Sprite& out, FieldContext& ctx) {
    if (j.is_null()) {
        out = {};
        return;
    }
    if (!j.is_string()) ctx.fail("expected a sprite name");
    out.name = j.get<std::string>();
    // Only has() is asked here: find() would paint the picture, and that belongs to the main loop,
    // not a loading thread.
    if (!out.name.empty() && !SpriteLibrary::has(out.name)) ctx.fail("unknown sprite \"" + out.name + "\"");
}

} // namespace nj

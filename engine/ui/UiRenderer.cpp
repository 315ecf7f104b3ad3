#include "engine/ui/UiRenderer.h"

#include "engine/core/FrameHooks.h"
#include "engine/core/Scene.h"
#include "engine/platform/RgbaImage.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Texture.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiSystem.h"

#include <map>
#include <optional>

namespace nj {
namespace {

struct SpriteTexture {
    bool runtime = false;                 ///< a picture made at run time, not a library sprite
    std::weak_ptr<const RgbaImage> owner; ///< run-time pictures only
    TexturePtr texture;
};

/// Run-time pictures (a downloaded banner), and sprites too big for the atlas, each get a texture
/// of their own. The picture itself stays with its owner, so the texture's copy goes once uploaded.
class PictureTextures {
public:
    const Texture* sprite(const UiQuad& q) {
        auto it = sprites_.find(q.image);
        // A run-time picture freed and another made at the same address needs a new texture.
        const bool stale = it != sprites_.end() && q.owner && it->second.owner.lock() != q.owner;
        if (it == sprites_.end() || stale) {
            if (sprites_.size() > 256) dropExpired();
            auto texture = Texture::fromImage(*q.image);
            if (!texture) return nullptr;
            texture->setRepeat(false);
            std::weak_ptr<const RgbaImage> owner = q.owner;
            const RgbaImage* library = q.owner ? nullptr : q.image; // library sprites live for the program
            texture->setRemake([owner, library] {
                const auto picture = owner.lock();
                const RgbaImage* from = library ? library : picture.get();
                return from ? from->pixels : std::vector<std::uint8_t>();
            });
            it = sprites_.insert_or_assign(q.image, SpriteTexture{q.owner != nullptr, q.owner, texture}).first;
        }
        return it->second.texture.get();
    }

private:
    void dropExpired() {
        std::erase_if(sprites_, [](const auto& e) { return e.second.runtime && e.second.owner.expired(); });
    }

    std::map<const RgbaImage*, SpriteTexture> sprites_;
};

void drawUi(Scene& scene) {
    if (!Draw2D::available()) return;
    static PictureTextures pictures;
    static UiDrawList list;
    UiSystem::buildDrawList(scene, Draw2D::screenSize(), list);
    // Every sprite of the frame is packed before any is drawn: packing may make the atlas taller,
    // which moves every sprite's 0..1 place in it. Text did the same for its glyphs while the
    // list was built.
    SpriteAtlas& atlas = SpriteAtlas::get();
    for (const UiQuad& q : list)
        if (q.kind == UiQuad::Kind::Sprite && !q.owner) atlas.place(q.image);
    const GlyphAtlas& glyphs = GlyphAtlas::get();
    for (const UiQuad& q : list) {
        Quad2D d;
        d.position = q.rect.min();
        d.size = {q.rect.w, q.rect.h};
        d.color = q.color;
        d.cornerRadius = q.radius;
        d.rotation = q.rotation;
        d.pivot = q.pivot;
        const std::optional<Rect> packed =
            q.kind == UiQuad::Kind::Sprite && !q.owner ? atlas.uv(q.image) : std::nullopt;
        if (q.kind == UiQuad::Kind::Glyph) {
            const Rect uv = glyphs.uv(q.texels);
            d.texture = glyphs.texture().get();
            d.uv = {uv.x, uv.y, uv.x + uv.w, uv.y + uv.h};
        } else if (q.kind == UiQuad::Kind::Shape) {
            // Flat shapes read no texture at all: they are most of the interface's area (panels,
            // the dimmer behind a dialog), and a texture read a pixel costs more than the extra
            // draw a change between shapes and sprites makes.
            d.texture = nullptr;
        } else if (packed) {
            const Rect uv = packed.value_or(Rect{});
            d.texture = atlas.texture().get();
            d.uv = {uv.x, uv.y, uv.x + uv.w, uv.y + uv.h};
        } else {
            d.texture = pictures.sprite(q);
            if (!d.texture) continue;
        }
        Draw2D::quad(d);
    }
}

/// Packs the named sprites of a scene not yet opened and uploads the atlas, so that its first
/// frame neither paints them nor makes the atlas taller.
void warmUpUi(Scene& scene) {
    SpriteAtlas& atlas = SpriteAtlas::get();
    for (const Image* image : scene.findComponents<Image>())
        if (!image->sprite.picture)
            if (const RgbaImage* picture = image->sprite.image()) atlas.place(picture);
    if (atlas.texture()) atlas.texture()->glTexture();
}

} // namespace

void UiRenderer::install() {
    FrameHooks::add(FramePhase::Render, drawUi, Draw2D::overlayOrder);
    FrameHooks::add(FramePhase::WarmUp, warmUpUi);
}

} // namespace nj

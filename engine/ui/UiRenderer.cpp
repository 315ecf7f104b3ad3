#include "engine/ui/UiRenderer.h"

#include "engine/core/FrameHooks.h"
#include "engine/platform/RgbaImage.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Texture.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiSystem.h"

#include <map>

namespace nj {
namespace {

struct SpriteTexture {
    bool runtime = false;                 ///< a picture made at run time, not a library sprite
    std::weak_ptr<const RgbaImage> owner; ///< run-time pictures only
    TexturePtr texture;
};

class Textures {
public:
    const Texture* sprites() {
        if (!atlas_) {
            atlas_ = Texture::fromImage(SpriteAtlas::get().image());
            if (atlas_) atlas_->setRepeat(false);
        }
        return atlas_.get();
    }

    const Texture* glyphs() {
        GlyphAtlas& atlas = GlyphAtlas::get();
        if (!glyphs_) {
            glyphs_ = Texture::fromAlpha(GlyphAtlas::size, GlyphAtlas::size, atlas.coverage());
            glyphs_->setRepeat(false);
        } else if (version_ != atlas.version()) {
            glyphs_->setPixels(GlyphAtlas::size, GlyphAtlas::size, atlas.coverage());
        }
        version_ = atlas.version();
        return glyphs_.get();
    }

    const Texture* sprite(const UiQuad& q) {
        auto it = sprites_.find(q.image);
        // A run-time picture freed and another made at the same address needs a new texture.
        const bool stale = it != sprites_.end() && q.owner && it->second.owner.lock() != q.owner;
        if (it == sprites_.end() || stale) {
            if (sprites_.size() > 256) dropExpired();
            auto texture = Texture::fromImage(*q.image);
            if (!texture) return nullptr;
            texture->setRepeat(false);
            it = sprites_.insert_or_assign(q.image, SpriteTexture{q.owner != nullptr, q.owner, texture}).first;
        }
        return it->second.texture.get();
    }

private:
    void dropExpired() {
        std::erase_if(sprites_, [](const auto& e) { return e.second.runtime && e.second.owner.expired(); });
    }

    TexturePtr atlas_;
    TexturePtr glyphs_;
    std::uint64_t version_ = 0;
    std::map<const RgbaImage*, SpriteTexture> sprites_;
};

void drawUi(Scene& scene) {
    if (!Draw2D::available()) return;
    static Textures textures;
    static UiDrawList list;
    UiSystem::buildDrawList(scene, Draw2D::screenSize(), list);
    // The glyph texture is refreshed once, after every text has added its glyphs.
    const Texture* glyphs = textures.glyphs();
    const Texture* sprites = textures.sprites();
    const SpriteAtlas& atlas = SpriteAtlas::get();
    for (const UiQuad& q : list) {
        Quad2D d;
        d.position = q.rect.min();
        d.size = {q.rect.w, q.rect.h};
        d.color = q.color;
        d.cornerRadius = q.radius;
        d.rotation = q.rotation;
        d.pivot = q.pivot;
        const Rect* packed = q.kind == UiQuad::Kind::Sprite ? atlas.find(q.image) : nullptr;
        if (q.kind == UiQuad::Kind::Glyph) {
            d.texture = glyphs;
            d.uv = {q.uv.x, q.uv.y, q.uv.x + q.uv.w, q.uv.y + q.uv.h};
        } else if (q.kind == UiQuad::Kind::Shape) {
            // Flat shapes read no texture at all: they are most of the interface's area (panels,
            // the dimmer behind a dialog), and a texture read a pixel costs more than the extra
            // draw a change between shapes and sprites makes.
            d.texture = nullptr;
        } else if (packed) {
            d.texture = sprites;
            d.uv = {packed->x, packed->y, packed->x + packed->w, packed->y + packed->h};
        } else {
            d.texture = textures.sprite(q);
            if (!d.texture) continue;
        }
        Draw2D::quad(d);
    }
}

} // namespace

void UiRenderer::install() { FrameHooks::add(FramePhase::Render, drawUi, Draw2D::overlayOrder); }

} // namespace nj

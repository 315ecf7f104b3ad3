/*
 * Packs sprites into one shared texture on demand and answers where each one sits. place() asks
 * the packer for a spot, grows the texture if needed, records the texel rectangle in slots_ and
 * writes the pixels; uv() looks the rectangle up again. paint() also redraws the whole atlas from
 * slots_.
 */
#include "engine/ui/SpriteAtlas.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace nj {
namespace {

constexpr int gap = 6; ///< texels between sprites, so mipmaps do not bleed

void blit(std::vector<std::uint8_t>& into, int intoWidth, const RgbaImage& from, int x, int y) {
    for (int row = 0; row < from.height; ++row)
        std::copy_n(from.pixels.begin() + static_cast<std::ptrdiff_t>(row * from.width * 4), from.width * 4,
                    into.begin() + static_cast<std::ptrdiff_t>(((y + row) * intoWidth + x) * 4));
}

} // namespace

SpriteAtlas& SpriteAtlas::get() {
    static SpriteAtlas atlas;
    return atlas;
}

SpriteAtlas::SpriteAtlas() : packer_(width, largestHeight, gap) {
    texture_ =
        Texture::fromRgba(width, firstHeight, std::vector<std::uint8_t>(std::size_t(width) * firstHeight * 4, 0));
    texture_->setRepeat(false);
    // The sprites stay in the library for the whole run: the atlas can be packed again from them.
    texture_->setRemake([this] { return paint(); });
}

std::vector<std::uint8_t> SpriteAtlas::paint() const {
    std::vector<std::uint8_t> pixels(std::size_t(width) * std::size_t(texture_->height()) * 4, 0);
    for (const auto& [sprite, at] : slots_) blit(pixels, width, *sprite, int(at.x), int(at.y));
    return pixels;
}

// Sprites are known by address, so a pointer must go on meaning the same picture. A refusal is
// remembered too, which keeps the warning to one per sprite.
bool SpriteAtlas::place(const RgbaImage* sprite) {
    if (!sprite || sprite->width <= 0 || sprite->height <= 0) return false;
    if (slots_.contains(sprite)) return true;
    if (refused_.contains(sprite)) return false;
    const std::optional<ShelfPacker::Spot> spot = packer_.find(sprite->width, sprite->height);
    if (!spot || spot->rowsNeeded > largestHeight) {
        Log::warn("sprite atlas: no room for a ", sprite->width, " x ", sprite->height,
                  " picture; it draws on its own");
        refused_.insert(sprite);
        return false;
    }
    // Rounds up to whole steps of heightStep: 274 rows become (274 + 63) / 64 * 64 = 320. The
    // result stays within largestHeight because 1024 is itself a multiple of 64.
    if (spot->rowsNeeded > texture_->height())
        texture_->resize(width, (spot->rowsNeeded + heightStep - 1) / heightStep * heightStep);
    slots_[sprite] = {float(spot->x), float(spot->y), float(sprite->width), float(sprite->height)};
    texture_->write(spot->x, spot->y, sprite->width, sprite->height, sprite->pixels.data());
    packer_.take(*spot, sprite->width, sprite->height);
    return true;
}

Rect SpriteAtlas::toUv(const Rect& texels) const {
    const float u = 1.0f / float(texture_->width()), v = 1.0f / float(texture_->height());
    return {texels.x * u, texels.y * v, texels.w * u, texels.h * v};
}

std::optional<Rect> SpriteAtlas::uv(const RgbaImage* sprite) const {
    auto it = slots_.find(sprite);
    if (it == slots_.end()) return std::nullopt;
    // Converted on each call, not stored: when the atlas grows, the same texels become a smaller
    // fraction of its height.
    return toUv(it->second);
}

} // namespace nj

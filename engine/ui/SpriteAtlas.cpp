/*
 * Packs sprites left to right on shelves of one texture, in the order place() first meets them.
 * place() records each texel rectangle in slots_, keyed by the picture's address; uv() turns it
 * into fractions and paint() rebuilds the pixels from it. uv() has nothing to give until place()
 * has succeeded.
 */
#include "engine/ui/SpriteAtlas.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace nj {
namespace {

constexpr int gap = 6; ///< texels between sprites, so mipmaps do not bleed

// Goes row by row because the two images differ in row length; the caller makes sure that the
// sprite fits at (x, y).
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

SpriteAtlas::SpriteAtlas() {
    shelfX_ = gap;
    shelfY_ = gap;
    shelfHeight_ = 0;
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

bool SpriteAtlas::place(const RgbaImage* sprite) {
    if (!sprite || sprite->width <= 0 || sprite->height <= 0) return false;
    if (slots_.contains(sprite)) return true;
    if (refused_.contains(sprite)) return false;
    // Works on copies of the shelf position, so a refused sprite leaves the shelves as they were.
    int x = shelfX_, y = shelfY_, shelf = shelfHeight_;
    if (x + sprite->width + gap > width) {
        x = gap;
        y += shelf + gap;
        shelf = 0;
    }
    int height = texture_->height();
    // Rounds up to whole steps: y 200 and a sprite 100 tall need 306 rows, which becomes 320.
    if (const int needed = y + sprite->height + gap; needed > height)
        height = std::min(largestHeight, (needed + heightStep - 1) / heightStep * heightStep);
    // Checked again after the move to a new shelf: a sprite wider than 1012 texels fits on none.
    if (x + sprite->width + gap > width || y + sprite->height + gap > height) {
        Log::warn("sprite atlas: no room for a ", sprite->width, " x ", sprite->height,
                  " picture; it draws on its own");
        refused_.insert(sprite);
        return false;
    }
    if (height != texture_->height()) texture_->resize(width, height);
    slots_[sprite] = {float(x), float(y), float(sprite->width), float(sprite->height)};
    texture_->write(x, y, sprite->width, sprite->height, sprite->pixels.data());
    shelfX_ = x + sprite->width + gap;
    shelfY_ = y;
    shelfHeight_ = std::max(shelf, sprite->height);
    return true;
}

Rect SpriteAtlas::toUv(const Rect& texels) const {
    // The texel rectangles stay put when the atlas grows, but v depends on the height, so
    // fractions taken before a growth no longer match.
    const float u = 1.0f / float(texture_->width()), v = 1.0f / float(texture_->height());
    return {texels.x * u, texels.y * v, texels.w * u, texels.h * v};
}

std::optional<Rect> SpriteAtlas::uv(const RgbaImage* sprite) const {
    auto it = slots_.find(sprite);
    if (it == slots_.end()) return std::nullopt;
    return toUv(it->second);
}

} // namespace nj

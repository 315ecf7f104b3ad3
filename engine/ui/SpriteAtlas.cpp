#include "engine/ui/SpriteAtlas.h"

#include "engine/core/Log.h"
#include "engine/ui/SpriteLibrary.h"

#include <algorithm>

namespace nj {

const SpriteAtlas& SpriteAtlas::get() {
    static const SpriteAtlas atlas;
    return atlas;
}

SpriteAtlas::SpriteAtlas() {
    constexpr int size = 1024, gap = 6, whiteSide = 16;
    image_ = {size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4, 0)};
    const float inv = 1.0f / size;
    auto blit = [&](const RgbaImage& from, int x, int y) {
        for (int row = 0; row < from.height; ++row)
            std::copy_n(from.pixels.begin() + static_cast<std::ptrdiff_t>(row * from.width * 4), from.width * 4,
                        image_.pixels.begin() + static_cast<std::ptrdiff_t>(((y + row) * size + x) * 4));
    };
    blit({whiteSide, whiteSide, std::vector<std::uint8_t>(whiteSide * whiteSide * 4, 255)}, gap, gap);
    white_ = {(gap + whiteSide * 0.5f) * inv, (gap + whiteSide * 0.5f) * inv, 0, 0};
    int x = gap * 2 + whiteSide, y = gap, shelf = whiteSide;
    for (std::string_view name : SpriteLibrary::names()) {
        const RgbaImage* s = SpriteLibrary::find(name);
        if (x + s->width + gap > size) {
            x = gap;
            y += shelf + gap;
            shelf = 0;
        }
        if (y + s->height + gap > size) {
            Log::warn("sprite atlas: no room for \"", name, "\"; it draws on its own");
            continue;
        }
        blit(*s, x, y);
        slots_[s] = {static_cast<float>(x) * inv, static_cast<float>(y) * inv, static_cast<float>(s->width) * inv,
                     static_cast<float>(s->height) * inv};
        x += s->width + gap;
        shelf = std::max(shelf, s->height);
    }
}

const Rect* SpriteAtlas::find(const RgbaImage* sprite) const {
    auto it = slots_.find(sprite);
    return it == slots_.end() ? nullptr : &it->second;
}

} // namespace nj

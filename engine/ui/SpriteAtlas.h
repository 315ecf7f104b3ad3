// SpriteAtlas: the library sprites the UI has drawn, packed into one RGBA texture, so that the UI's panels, buttons and icons draw from one texture and the
// 2D drawing batches them together; only text (the glyph atlas) and run-time pictures break a
// batch. A sprite is packed the first frame it is drawn, in shelves with a gap that keeps mipmaps
// from bleeding; the atlas starts a few shelves tall and grows by `heightStep` rows as they fill
// (doubling would leave most of a second half empty: 12 menu icons need 274 rows of 512). Its CPU
// copy goes once it is uploaded: the sprites stay in the library, so it can always be packed again.
// Main loop only.
#pragma once

#include "engine/platform/RgbaImage.h"
#include "engine/render/Texture.h"
#include "engine/ui/Rect.h"
#include "engine/ui/ShelfPacker.h"

#include <map>
#include <optional>
#include <set>

namespace nj {

class SpriteAtlas {
public:
    static constexpr int width = 1024;         ///< texels across
    static constexpr int firstHeight = 256;    ///< texels down at first
    static constexpr int largestHeight = 1024; ///< texels down at most
    static constexpr int heightStep = 64;      ///< texels down the atlas grows by at a time

    static SpriteAtlas& get();

    /// Packs a library sprite (one that lives as long as the program) the first time it is asked
    /// for. False for one that does not fit: it draws on its own.
    bool place(const RgbaImage* sprite);
    /// Where a packed sprite sits, 0..1 of the atlas as it is now; nothing for one not packed.
    std::optional<Rect> uv(const RgbaImage* sprite) const;
    const TexturePtr& texture() const { return texture_; }

private:
    SpriteAtlas();
    /// The atlas's texels as packed so far, at the texture's present size.
    std::vector<std::uint8_t> paint() const;
    Rect toUv(const Rect& texels) const;

    TexturePtr texture_;
    std::map<const RgbaImage*, Rect> slots_; ///< texels
    std::set<const RgbaImage*> refused_;     ///< told once that they draw on their own
    ShelfPacker packer_;
};

} // namespace nj

// Texture: an image the renderer samples, from a PNG in content/, from RGBA pixels (a downloaded
// banner) or from single-channel coverage (a text glyph atlas). Pixels live on the CPU and go to
// the GPU the first time a frame draws with the texture, so textures can be made on the loading
// thread and in headless runs, where nothing is ever uploaded.
//
// A texture that can be made again (a file, a pattern: `setRemake`, `made`) lets its CPU copy go
// once it is on the GPU and makes it again only when needed: a new GL context, a read of pixels().
// Atlases change a region at a time (`write`) and only that region is uploaded again.
//
//   auto road = Texture::load("Textures/Road.png");                 // cached by path
//   auto banner = Texture::fromImage(decoded.image);                  // HTTP banner
//   auto atlas = Texture::fromAlpha(512, 512, std::move(coverage));   // glyphs: white, alpha = coverage
#pragma once

#include "engine/platform/RgbaImage.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace nj {

class Texture {
public:
    enum class Format { Rgba, Alpha };

    /// Loads a PNG (or any image stb_image reads) from the content roots' "Textures/" folder
    /// ("Road.png" or "Textures/Road.png"). The same path gives the same texture. nullptr, with
    /// a log line, when it is missing or does not decode. Safe from any thread.
    static std::shared_ptr<Texture> load(std::string_view resourcePath);
    /// Rows top to bottom, width * height * 4 bytes. nullptr, with a log line, on a size mismatch.
    static std::shared_ptr<Texture> fromRgba(int width, int height, std::vector<std::uint8_t> pixels);
    static std::shared_ptr<Texture> fromImage(const RgbaImage& image);
    /// Coverage 0..255, width * height bytes; samples as white with that alpha.
    static std::shared_ptr<Texture> fromAlpha(int width, int height, std::vector<std::uint8_t> coverage);
    /// RGBA pixels made by `make` when first needed (drawn, or read) and let go after each
    /// upload: a texture nothing draws costs nothing. nullptr for a size of zero.
    static std::shared_ptr<Texture> made(int width, int height, std::string name,
                                         std::function<std::vector<std::uint8_t>()> make);
    /// A 1 x 1 texture of one colour (materials without a texture sample it).
    static std::shared_ptr<Texture> white();

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    Format format() const { return format_; }
    const std::string& name() const { return name_; }
    /// How a scene file named it (a path or a pattern); null for textures made from pixels.
    const nlohmann::json& source() const { return source_; }
    void setSource(nlohmann::json source) { source_ = std::move(source); }
    /// The pixels as made (RGBA rows top to bottom, or coverage bytes), made again first if the
    /// CPU copy was let go after an upload. Not for the frame loop: that may decode a file.
    const std::vector<std::uint8_t>& pixels() const;
    /// Bytes of one texel: 4 (RGBA) or 1 (coverage).
    int texelBytes() const { return format_ == Format::Rgba ? 4 : 1; }
    /// Whether the pixels are on the CPU now (false once let go after an upload).
    bool pixelsKept() const;

    /// Replaces the whole image (same format); re-uploaded before the next draw. False on a
    /// size mismatch.
    bool setPixels(int width, int height, std::vector<std::uint8_t> pixels);
    /// Copies `rows` (width * height texels, top to bottom) into the image at (x, y); only that
    /// region is uploaded again. False, changing nothing, when it does not fit the image.
    bool write(int x, int y, int width, int height, const std::uint8_t* rows);
    /// A new size keeping what still fits at the top left; new texels are zero. Uploaded whole.
    void resize(int width, int height);
    /// Makes this texture's pixels again (the same size and format). With it set, the CPU copy is
    /// let go after each upload. Called on the main thread, or wherever pixels() is read.
    using Remake = std::function<std::vector<std::uint8_t>()>;
    void setRemake(Remake remake);
    /// Repeat (scrolling road, tiled ground) or clamp at the edges (sprites, glyphs). Default repeat.
    void setRepeat(bool repeat);
    bool repeat() const { return repeat_; }
    /// Linear filtering (default; RGBA textures also get mipmaps), or nearest for pixel-exact sprites.
    void setSmooth(bool smooth);

    /// Renderer use: the GL texture name, uploaded or refreshed now. Main thread, GL context current.
    unsigned glTexture() const;

private:
    Texture(Format format, int width, int height, std::vector<std::uint8_t> pixels, std::string name);
    /// Puts the pixels back on the CPU if they were let go. Lock held.
    void keepPixels() const;
    /// Level 0: the whole image, or the box written since the last upload.
    void upload() const;
    /// The smaller levels of a smooth RGBA texture, made on the CPU from level 0.
    void uploadLevels() const;

    /// Texels changed since the last upload, as a box; empty when none.
    struct Region {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
    };

    Format format_;
    int width_;
    int height_;
    mutable std::vector<std::uint8_t> pixels_;
    mutable bool released_ = false; ///< pixels_ let go after an upload; remake_ brings them back
    Remake remake_;
    std::string name_;
    nlohmann::json source_;
    bool repeat_ = true;
    bool smooth_ = true;
    mutable bool whole_ = true;    ///< the whole image must go up (new, replaced, resized)
    mutable Region changed_;       ///< texels written since the last upload
    mutable bool settings_ = true; ///< wrap or filtering changed
    mutable bool levels_ = false;  ///< the GL texture has its smaller levels, made from the present level 0
    mutable unsigned gl_ = 0;
    mutable unsigned generation_ = 0; ///< GL context the name belongs to
    mutable std::mutex mutex_;        ///< pixels may be replaced from a loading thread while a frame uploads
};

using TexturePtr = std::shared_ptr<Texture>;

} // namespace nj

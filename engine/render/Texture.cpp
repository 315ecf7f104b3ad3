/*
 * Turns image files, raw pixels or a generator function into textures whose GL side catches up
 * with the CPU side at draw time. The methods that change an image edit pixels_ and set flags
 * (whole_, changed_, settings_) under mutex_, with no GL call. glTexture() reads those flags, runs
 * upload() and then uploadLevels() as needed, and clears them. Where remake_ is set it then frees
 * the pixels and sets released_, so code that needs the old pixels calls keepPixels() first.
 */
#include "engine/render/Texture.h"

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/render/Gl.h"
#include "engine/render/Mipmaps.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <map>

namespace nj {
namespace {

// Gives both spellings one cache key: "Road.png" and "Textures/Road.png" both become
// "Textures/Road.png".
std::string texturePath(std::string_view name) {
    std::string path(name);
    if (!path.starts_with("Textures/")) path = "Textures/" + path;
    return path;
}

// Holds strong pointers, so a texture loaded from a file stays alive even when nothing else uses
// it.
struct Cache {
    std::mutex mutex;
    std::map<std::string, TexturePtr, std::less<>> byPath;
};

Cache& cache() {
    static Cache c;
    return c;
}

/// The RGBA pixels of an image file, rows top to bottom; empty, with a log line, when it does not decode.
std::vector<std::uint8_t> decodeFile(const std::filesystem::path& file, const std::string& path, int& w, int& h) {
    int channels = 0;
    // The last argument forces four channels whatever the file holds, which is why the copy below
    // counts 4 bytes a texel.
    stbi_uc* data = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    if (!data) {
        Log::error("texture \"", path, "\": does not decode: ", stbi_failure_reason());
        return {};
    }
    std::vector<std::uint8_t> pixels(data, data + std::size_t(w) * std::size_t(h) * 4);
    stbi_image_free(data);
    return pixels;
}

} // namespace

Texture::Texture(Format format, int width, int height, std::vector<std::uint8_t> pixels, std::string name)
    : format_(format), width_(width), height_(height), pixels_(std::move(pixels)), name_(std::move(name)) {}

// The name goes with the generation it was made under, since a GL name means nothing in another
// context. Both are still 0 if the texture was never drawn.
Texture::~Texture() { GlContext::retireTexture(gl_, generation_); }

TexturePtr Texture::load(std::string_view resourcePath) {
    const std::string path = texturePath(resourcePath);
    Cache& c = cache();
    {
        // Held for the lookup only: decoding happens unlocked, so a slow file does not hold up
        // other loads. A failed load stores nothing, so the next call tries again.
        std::lock_guard lock(c.mutex);
        if (auto it = c.byPath.find(path); it != c.byPath.end()) return it->second;
    }
    const auto file = Content::resolve(path);
    if (!file) {
        Log::error("texture \"", path, "\": no such file in the content folders");
        return nullptr;
    }
    int w = 0, h = 0;
    std::vector<std::uint8_t> pixels = decodeFile(*file, path, w, h);
    if (pixels.empty()) return nullptr;
    TexturePtr t(new Texture(Format::Rgba, w, h, std::move(pixels), path));
    t->setSource(path);
    // The file is still there to decode again, so the CPU copy need not outlive the upload.
    t->setRemake([file = *file, path] {
        // The size found here is dropped, as the texture keeps the one it has; keepPixels() checks
        // the byte count instead.
        int w2 = 0, h2 = 0;
        return decodeFile(file, path, w2, h2);
    });
    std::lock_guard lock(c.mutex);
    return c.byPath.emplace(path, std::move(t)).first->second; // a racing loader's copy wins; both are equal
}

TexturePtr Texture::fromRgba(int width, int height, std::vector<std::uint8_t> pixels) {
    // The signs are tested before the product, because a negative int cast to size_t becomes huge.
    // A 2 x 3 image needs exactly 24 bytes.
    if (width <= 0 || height <= 0 || pixels.size() != std::size_t(width) * std::size_t(height) * 4) {
        Log::error("texture from pixels: ", pixels.size(), " bytes do not make a ", width, " x ", height,
                   " RGBA image");
        return nullptr;
    }
    return TexturePtr(new Texture(Format::Rgba, width, height, std::move(pixels), "pixels"));
}

TexturePtr Texture::fromImage(const RgbaImage& image) { return fromRgba(image.width, image.height, image.pixels); }

TexturePtr Texture::fromAlpha(int width, int height, std::vector<std::uint8_t> coverage) {
    if (width <= 0 || height <= 0 || coverage.size() != std::size_t(width) * std::size_t(height)) {
        Log::error("alpha texture: ", coverage.size(), " bytes do not make a ", width, " x ", height, " image");
        return nullptr;
    }
    return TexturePtr(new Texture(Format::Alpha, width, height, std::move(coverage), "alpha"));
}

TexturePtr Texture::made(int width, int height, std::string name, std::function<std::vector<std::uint8_t>()> make) {
    if (width <= 0 || height <= 0 || !make) return nullptr;
    TexturePtr t(new Texture(Format::Rgba, width, height, {}, std::move(name)));
    t->remake_ = std::move(make);
    // Starts out as if already let go, so the first keepPixels() runs `make`; until then
    // pixelsKept() is false.
    t->released_ = true;
    return t;
}

TexturePtr Texture::white() {
    static const TexturePtr w = fromRgba(1, 1, {255, 255, 255, 255});
    return w;
}

// The reference is to the member itself, so a later upload, setPixels() or resize() changes what
// it shows.
const std::vector<std::uint8_t>& Texture::pixels() const {
    std::lock_guard lock(mutex_);
    keepPixels();
    return pixels_;
}

bool Texture::pixelsKept() const {
    std::lock_guard lock(mutex_);
    return !released_;
}

// Relies on released_ being true only while remake_ is set. remake_ runs with mutex_ held, so it
// must not call this texture's locking methods: the mutex is not recursive.
void Texture::keepPixels() const {
    if (!released_) return;
    pixels_ = remake_();
    const std::size_t bytes = std::size_t(width_) * std::size_t(height_) * std::size_t(texelBytes());
    // A failed decode gives an empty vector and ends here too. The buffer must have the full size,
    // since GL reads that many bytes from it.
    if (pixels_.size() != bytes) {
        // The source changed under us (a file replaced by one of another size): blank, not a crash.
        Log::error("texture \"", name_, "\": made again at another size; drawn blank");
        pixels_.assign(bytes, 0);
    }
    released_ = false;
}

bool Texture::setPixels(int width, int height, std::vector<std::uint8_t> pixels) {
    const std::size_t bytes = std::size_t(width) * std::size_t(height) * std::size_t(texelBytes());
    if (width <= 0 || height <= 0 || pixels.size() != bytes) {
        Log::error("texture \"", name_, "\": ", pixels.size(), " bytes do not make a ", width, " x ", height, " image");
        return false;
    }
    // Taken only now because the checks above read just the arguments and members that stay fixed
    // after construction.
    std::lock_guard lock(mutex_);
    width_ = width;
    height_ = height;
    pixels_ = std::move(pixels);
    // Stops keepPixels() from overwriting the new image with a remade one.
    released_ = false;
    whole_ = true;
    return true;
}

bool Texture::write(int x, int y, int width, int height, const std::uint8_t* rows) {
    std::lock_guard lock(mutex_);
    if (x < 0 || y < 0 || width < 0 || height < 0 || x + width > width_ || y + height > height_) return false;
    if (width == 0 || height == 0) return true;
    // The rest of the image must be present before a region is laid over it.
    keepPixels();
    const std::size_t texel = std::size_t(texelBytes());
    const std::size_t rowBytes = std::size_t(width) * texel;
    // Source rows are packed tight while the image's rows are width_ apart. In a 512-wide coverage
    // image, (10, 2) starts at byte 2 * 512 + 10 = 1034.
    for (int row = 0; row < height; ++row)
        std::copy_n(rows + std::size_t(row) * rowBytes, rowBytes,
                    pixels_.begin() +
                        std::ptrdiff_t((std::size_t(y + row) * std::size_t(width_) + std::size_t(x)) * texel));
    if (changed_.empty()) {
        changed_ = {x, y, x + width, y + height};
    } else {
        // One box covers all pending writes, including untouched texels between them: 8 x 8 writes
        // at (0, 0) and (100, 50) upload 108 x 58 texels.
        changed_ = {std::min(changed_.x0, x), std::min(changed_.y0, y), std::max(changed_.x1, x + width),
                    std::max(changed_.y1, y + height)};
    }
    return true;
}

void Texture::resize(int width, int height) {
    std::lock_guard lock(mutex_);
    if (width <= 0 || height <= 0 || (width == width_ && height == height_)) return;
    keepPixels();
    const std::size_t texel = std::size_t(texelBytes());
    std::vector<std::uint8_t> grown(std::size_t(width) * std::size_t(height) * texel, 0);
    // Copies only the overlap. Going from 4 x 4 to 6 x 2 keeps 4 texels of the first 2 rows, and
    // the last 2 of each stay zero.
    const std::size_t rowBytes = std::size_t(std::min(width, width_)) * texel;
    for (int row = 0; row < std::min(height, height_); ++row)
        std::copy_n(pixels_.begin() + std::ptrdiff_t(std::size_t(row) * std::size_t(width_) * texel), rowBytes,
                    grown.begin() + std::ptrdiff_t(std::size_t(row) * std::size_t(width) * texel));
    width_ = width;
    height_ = height;
    pixels_ = std::move(grown);
    whole_ = true;
}

void Texture::setRemake(Remake remake) {
    std::lock_guard lock(mutex_);
    // Pixels already let go are brought back by the old function before it is replaced. An empty
    // `remake` thus leaves a texture that keeps its CPU copy from then on.
    keepPixels();
    remake_ = std::move(remake);
}

// Only notes the wish; the GL parameters are set by the next glTexture(), so no context is needed
// here.
void Texture::setRepeat(bool repeat) {
    std::lock_guard lock(mutex_);
    repeat_ = repeat;
    settings_ = true;
}

void Texture::setSmooth(bool smooth) {
    std::lock_guard lock(mutex_);
    smooth_ = smooth;
    settings_ = true;
}

unsigned Texture::glTexture() const {
    std::lock_guard lock(mutex_);
    const bool stale = !gl_ || generation_ != GlContext::generation();
    // Nothing to do, and nothing is bound on this path, so a caller cannot count on the texture
    // being bound afterwards.
    if (!stale && !whole_ && changed_.empty() && !settings_) return gl_;
    if (stale) {
        glGenTextures(1, &gl_);
        generation_ = GlContext::generation();
        // A new name has no image and GL's default parameters, so everything goes up again
        // whatever was sent to the old context.
        whole_ = settings_ = true;
        levels_ = false;
    }
    glBindTexture(GL_TEXTURE_2D, gl_);
    const bool mipmapped = smooth_ && format_ == Format::Rgba;
    const bool changed = whole_ || !changed_.empty();
    if (changed) upload();
    // The second case is a texture made smooth after it went up without its smaller levels; its
    // level 0 is already there.
    if (mipmapped && (changed || !levels_)) uploadLevels();
    if (settings_) {
        const GLint wrap = repeat_ ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        // Glyphs are drawn near their own size: mipmaps would only blur them.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        mipmapped ? GL_LINEAR_MIPMAP_LINEAR
                        : smooth_ ? GL_LINEAR
                                  : GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth_ ? GL_LINEAR : GL_NEAREST);
        settings_ = false;
    }
    // On the GPU now: what can be made again need not stay on the CPU too.
    if (remake_) {
        // Swapping with an empty vector gives the memory back, where clear() would keep the
        // capacity.
        std::vector<std::uint8_t>().swap(pixels_);
        released_ = true;
    }
    return gl_;
}

void Texture::upload() const {
    keepPixels();
    // GL assumes rows padded to 4 bytes by default, so a 5-texel coverage row would be read as 8
    // bytes and the image would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (whole_) {
        if (format_ == Format::Rgba) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
        } else {
            // Coverage in the red channel; the overlay's shader reads it as white with that alpha
            // (texture swizzles do not exist in WebGL 2).
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width_, height_, 0, GL_RED, GL_UNSIGNED_BYTE, pixels_.data());
        }
        levels_ = false; // a new image at level 0 leaves the smaller ones undefined
    } else {
        // Only the box of texels written since the last upload, read out of the whole image.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, width_);
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, changed_.x0);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, changed_.y0);
        glTexSubImage2D(GL_TEXTURE_2D, 0, changed_.x0, changed_.y0, changed_.x1 - changed_.x0,
                        changed_.y1 - changed_.y0, format_ == Format::Rgba ? GL_RGBA : GL_RED, GL_UNSIGNED_BYTE,
                        pixels_.data());
        // Back to the defaults, as this state is shared by the whole context: the smaller levels
        // and other textures are packed tight and would be read from the wrong places.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    }
    whole_ = false;
    changed_ = {};
}

// Expects the texture to be bound and level 0 uploaded. It fetches the pixels itself because
// upload() may not have run this time.
void Texture::uploadLevels() const {
    keepPixels();
    // Each level from the one above, a level at a time: only two are ever on the CPU at once.
    std::vector<std::uint8_t> level;
    const std::uint8_t* above = pixels_.data();
    int w = width_, h = height_;
    for (int i = 1; i < mipLevels(width_, height_); ++i) {
        std::vector<std::uint8_t> next = halveRgba(above, w, h);
        // Halves rounding down and stops at 1, so 8 x 2 goes to 4 x 1, 2 x 1 and 1 x 1.
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
        // Levels that exist at these sizes are overwritten in place; after a whole upload levels_
        // is false and their storage is made anew.
        if (levels_)
            glTexSubImage2D(GL_TEXTURE_2D, i, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, next.data());
        else
            glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, next.data());
        // Must follow the halving, because `above` points into the old `level`, which this frees.
        level = std::move(next);
        above = level.data();
    }
    levels_ = true;
}

} // namespace nj

#include "engine/render/Texture.h"

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/render/Gl.h"

#include <stb/stb_image.h>

#include <map>

namespace nj {
namespace {

std::string texturePath(std::string_view name) {
    std::string path(name);
    if (!path.starts_with("Textures/")) path = "Textures/" + path;
    return path;
}

struct Cache {
    std::mutex mutex;
    std::map<std::string, TexturePtr, std::less<>> byPath;
};

Cache& cache() {
    static Cache c;
    return c;
}

} // namespace

Texture::Texture(Format format, int width, int height, std::vector<std::uint8_t> pixels, std::string name)
    : format_(format), width_(width), height_(height), pixels_(std::move(pixels)), name_(std::move(name)) {}

Texture::~Texture() { GlContext::retireTexture(gl_, generation_); }

TexturePtr Texture::load(std::string_view resourcePath) {
    const std::string path = texturePath(resourcePath);
    Cache& c = cache();
    {
        std::lock_guard lock(c.mutex);
        if (auto it = c.byPath.find(path); it != c.byPath.end()) return it->second;
    }
    const auto file = Content::resolve(path);
    if (!file) {
        Log::error("texture \"", path, "\": no such file in the content folders");
        return nullptr;
    }
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load(file->string().c_str(), &w, &h, &channels, 4);
    if (!data) {
        Log::error("texture \"", path, "\": does not decode: ", stbi_failure_reason());
        return nullptr;
    }
    std::vector<std::uint8_t> pixels(data, data + std::size_t(w) * std::size_t(h) * 4);
    stbi_image_free(data);
    TexturePtr t(new Texture(Format::Rgba, w, h, std::move(pixels), path));
    t->setSource(path);
    std::lock_guard lock(c.mutex);
    return c.byPath.emplace(path, std::move(t)).first->second; // a racing loader's copy wins; both are equal
}

TexturePtr Texture::fromRgba(int width, int height, std::vector<std::uint8_t> pixels) {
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

TexturePtr Texture::white() {
    static const TexturePtr w = fromRgba(1, 1, {255, 255, 255, 255});
    return w;
}

bool Texture::setPixels(int width, int height, std::vector<std::uint8_t> pixels) {
    const std::size_t bytes = std::size_t(width) * std::size_t(height) * (format_ == Format::Rgba ? 4 : 1);
    if (width <= 0 || height <= 0 || pixels.size() != bytes) {
        Log::error("texture \"", name_, "\": ", pixels.size(), " bytes do not make a ", width, " x ", height, " image");
        return false;
    }
    std::lock_guard lock(mutex_);
    width_ = width;
    height_ = height;
    pixels_ = std::move(pixels);
    dirty_ = true;
    return true;
}

void Texture::setRepeat(bool repeat) {
    std::lock_guard lock(mutex_);
    repeat_ = repeat;
    dirty_ = true;
}

void Texture::setSmooth(bool smooth) {
    std::lock_guard lock(mutex_);
    smooth_ = smooth;
    dirty_ = true;
}

unsigned Texture::glTexture() const {
    std::lock_guard lock(mutex_);
    if (!dirty_ && generation_ == GlContext::generation()) return gl_;
    if (!gl_ || generation_ != GlContext::generation()) {
        glGenTextures(1, &gl_);
        generation_ = GlContext::generation();
    }
    glBindTexture(GL_TEXTURE_2D, gl_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (format_ == Format::Rgba) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    } else {
        // Coverage samples as white with that alpha, so text tints like any other quad.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width_, height_, 0, GL_RED, GL_UNSIGNED_BYTE, pixels_.data());
        const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        for (int i = 0; i < 4; ++i) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R + i, swizzle[i]);
    }
    const GLint wrap = repeat_ ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (smooth_ && format_ == Format::Alpha) {
        // Glyphs are drawn near their own size: mipmaps would only blur them.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else if (smooth_) {
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    dirty_ = false;
    return gl_;
}

} // namespace nj

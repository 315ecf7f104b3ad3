// Font: a TrueType font read with stb_truetype, for measuring and laying out text and for
// rasterising glyphs into the glyph atlas. Fonts are loaded once per resource path
// ("Fonts/Lato-Black.ttf", looked up in the content roots) and shared.
// Sizes are pixels per em.
#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace nj {

class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// The shared font of a resource path; nullptr, with one log line per path, when the file is
    /// missing or is not a font.
    static std::shared_ptr<Font> load(std::string_view resourcePath);
    /// A font from bytes in memory (tests); nullptr when they are not a font.
    static std::shared_ptr<Font> fromBytes(std::vector<unsigned char> bytes, std::string name);

    const std::string& name() const { return name_; }
    float ascent(float size) const;  ///< pixels above the baseline, > 0
    float descent(float size) const; ///< pixels below the baseline, > 0
    float lineHeight(float size) const;
    /// Advance of `codepoint` plus the kerning towards `next` (0: none), in pixels.
    float advance(std::uint32_t codepoint, std::uint32_t next, float size) const;
    /// Width of one line of UTF-8 text.
    float measure(std::string_view utf8, float size) const;

    struct Bitmap {
        int width = 0, height = 0;       ///< pixels
        Vec2 offset{0, 0};               ///< top left relative to the pen on the baseline
        std::vector<std::uint8_t> alpha; ///< coverage, rows top to bottom
    };
    Bitmap rasterize(std::uint32_t codepoint, float size) const;

private:
    struct Data;
    explicit Font(std::unique_ptr<Data> data, std::string name);
    static std::shared_ptr<Font> fromData(std::unique_ptr<Data> data, std::string name);
    static bool mapFile(const std::filesystem::path& file, Data& into);
    std::unique_ptr<Data> data_;
    std::string name_;
};

/// Decodes UTF-8 into code points; a broken sequence becomes U+FFFD and decoding goes on.
std::vector<std::uint32_t> decodeUtf8(std::string_view text);

} // namespace nj

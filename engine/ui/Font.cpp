/*
 * Loads TrueType data through stb_truetype, from a mapped file or from bytes in memory, and
 * answers metric and bitmap queries from it. Both ways in meet in fromData, which checks and
 * parses the data before a Font exists, so the query methods can use the parsed info without
 * testing it. The metrics are kept in font units and multiplied by a scale for the size asked.
 * measure() decodes its text with decodeUtf8() and sums advance() over the code points.
 */
#include "engine/ui/Font.h"

#include "engine/core/Content.h"
#include "engine/core/Log.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <map>
#include <mutex>

// Static: the render module or a tool may build stb_truetype too.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace nj {

// info keeps a raw pointer into the font bytes, so the bytes must live as long as info and must
// not change once it is set up. Moving the owning unique_ptr leaves this object where it is, but a
// copy would unmap the same file twice.
struct Font::Data {
    std::vector<unsigned char> bytes;      ///< a font made from bytes in memory
    const unsigned char* mapped = nullptr; ///< or its file, mapped read-only
    std::size_t mappedSize = 0;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0; ///< font units

    ~Data() {
        if (mapped) munmap(const_cast<unsigned char*>(mapped), mappedSize);
    }
    const unsigned char* begin() const { return mapped ? mapped : bytes.data(); }
    std::size_t size() const { return mapped ? mappedSize : bytes.size(); }
    float scale(float size) const { return stbtt_ScaleForMappingEmToPixels(&info, size); }
};

/// The file mapped into `d`; false (and `d` left alone) where it cannot be. Mapped, a font costs
/// only the pages its glyphs are read from, not a copy of the whole file.
bool Font::mapFile(const std::filesystem::path& file, Data& d) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    void* at = MAP_FAILED;
    // mmap refuses a length of zero, so an empty file keeps MAP_FAILED and takes the failure path.
    if (::fstat(fd, &st) == 0 && st.st_size > 0)
        at = ::mmap(nullptr, std::size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd); // the mapping keeps the file
    if (at == MAP_FAILED) return false;
    d.mapped = static_cast<const unsigned char*>(at);
    d.mappedSize = std::size_t(st.st_size);
    return true;
}

Font::Font(std::unique_ptr<Data> data, std::string name) : data_(std::move(data)), name_(std::move(name)) {}
Font::~Font() = default;

std::shared_ptr<Font> Font::fromData(std::unique_ptr<Data> d, std::string name) {
    // stb_truetype is given a pointer without a length, so the size must be tested before it reads
    // anything.
    if (d->size() < 12) return nullptr;
    const int offset = stbtt_GetFontOffsetForIndex(d->begin(), 0);
    if (offset < 0 || !stbtt_InitFont(&d->info, d->begin(), offset)) return nullptr;
    stbtt_GetFontVMetrics(&d->info, &d->ascent, &d->descent, &d->lineGap);
    // The descent is normally negative in font units, so the difference is the full height from
    // lowest to highest; a font with none is refused.
    if (d->ascent - d->descent <= 0) return nullptr;
    return std::shared_ptr<Font>(new Font(std::move(d), std::move(name)));
}

std::shared_ptr<Font> Font::fromBytes(std::vector<unsigned char> bytes, std::string name) {
    auto d = std::make_unique<Data>();
    d->bytes = std::move(bytes);
    return fromData(std::move(d), std::move(name));
}

std::shared_ptr<Font> Font::load(std::string_view resourcePath) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<Font>, std::less<>> loaded; // failures stay as nullptr
    // Held through the whole load, so two threads asking for the same path cannot both read and
    // parse it.
    std::lock_guard guard(mutex);
    if (auto it = loaded.find(resourcePath); it != loaded.end()) return it->second;
    std::shared_ptr<Font> font;
    if (auto file = Content::resolve(resourcePath)) {
        auto d = std::make_unique<Data>();
        // A failed mapping falls back to reading a copy. If that fails too, the bytes stay empty
        // and fromData returns nullptr through its size test.
        if (!mapFile(*file, *d)) {
            std::ifstream in(*file, std::ios::binary);
            d->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        font = fromData(std::move(d), std::string(resourcePath));
        if (!font) Log::error("font ", resourcePath, ": not a TrueType font");
    } else {
        Log::error("font ", resourcePath, ": no such file in the content folders");
    }
    // The map keeps its own reference, so a loaded font outlives its users and its address stays
    // valid as a key.
    loaded.emplace(std::string(resourcePath), font);
    return font;
}

float Font::ascent(float size) const { return static_cast<float>(data_->ascent) * data_->scale(size); }
// The sign is flipped to give a positive distance: -500 font units at a scale of 0.01 become 5
// pixels.
float Font::descent(float size) const { return static_cast<float>(-data_->descent) * data_->scale(size); }
float Font::lineHeight(float size) const {
    // The negative descent is subtracted, which adds it: 1900 - (-500) + 0 units at a scale of
    // 0.01 make 24 pixels.
    return static_cast<float>(data_->ascent - data_->descent + data_->lineGap) * data_->scale(size);
}

float Font::advance(std::uint32_t codepoint, std::uint32_t next, float size) const {
    int adv = 0, bearing = 0;
    const int cp = static_cast<int>(codepoint);
    stbtt_GetCodepointHMetrics(&data_->info, cp, &adv, &bearing);
    const int kern = next ? stbtt_GetCodepointKernAdvance(&data_->info, cp, static_cast<int>(next)) : 0;
    return static_cast<float>(adv + kern) * data_->scale(size);
}

float Font::measure(std::string_view utf8, float size) const {
    const auto cps = decodeUtf8(utf8);
    float w = 0;
    // The last code point gets 0 as its neighbour, so no kerning is added after the end of the
    // text.
    for (std::size_t i = 0; i < cps.size(); ++i) w += advance(cps[i], i + 1 < cps.size() ? cps[i + 1] : 0, size);
    return w;
}

Font::Bitmap Font::rasterize(std::uint32_t codepoint, float size) const {
    Bitmap b;
    const float s = data_->scale(size);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The box is relative to the pen with y going down, so y0 is negative for a glyph that rises
    // above the baseline.
    stbtt_GetCodepointBitmapBox(&data_->info, static_cast<int>(codepoint), s, s, &x0, &y0, &x1, &y1);
    b.width = x1 - x0;
    b.height = y1 - y0;
    b.offset = {static_cast<float>(x0), static_cast<float>(y0)};
    // A blank glyph such as a space returns an empty bitmap, with the offset dropped as well.
    if (b.width <= 0 || b.height <= 0) return {};
    b.alpha.resize(static_cast<std::size_t>(b.width * b.height));
    stbtt_MakeCodepointBitmap(&data_->info, b.alpha.data(), b.width, b.height, b.width, s, s,
                              static_cast<int>(codepoint));
    return b;
}

std::vector<std::uint32_t> decodeUtf8(std::string_view text) {
    std::vector<std::uint32_t> out;
    constexpr std::uint32_t bad = 0xFFFD;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The top bits of the lead byte give the number of bytes that follow: 110 means one, 1110
        // two, 11110 three. A continuation byte in lead position matches none and gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0) {
            out.push_back(bad);
            ++i;
            continue;
        }
        // The shifted mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07. For C3 A9,
        // C3 leaves 3, and (3 << 6) | 0x29 is U+00E9.
        std::uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        std::size_t j = 1;
        for (; j <= static_cast<std::size_t>(extra); ++j) {
            if (i + j >= text.size() || (static_cast<unsigned char>(text[i + j]) >> 6) != 2) break;
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + j]) & 0x3F);
        }
        if (j <= static_cast<std::size_t>(extra)) {
            out.push_back(bad);
            // Skips only the bytes accepted so far, so the byte that broke the sequence is read
            // afresh: E2 82 41 gives U+FFFD and then "A".
            i += j;
            continue;
        }
        out.push_back(cp);
        i += j;
    }
    return out;
}

} // namespace nj

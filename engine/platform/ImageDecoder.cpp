#include "engine/platform/ImageDecoder.h"

#include "engine/platform/EncodedImageCheck.h"

#include <cstring>

// stb_image copies zero bytes from or to a null buffer on some malformed PNGs (an empty IDAT
// chunk before any data). Harmless in practice but undefined, and the fuzzer's sanitizer stops
// on it; route its copies through a version that skips empty ones.
namespace {
inline void* copyBytes(void* to, const void* from, std::size_t n) { return n ? std::memcpy(to, from, n) : to; }
} // namespace
#define memcpy copyBytes

// Internal linkage, so another module that also compiles stb_image cannot collide with us.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
// Banners come as PNG. stb_image's JPEG decoder reads and writes out of bounds on tables a
// fuzzer builds in minutes; the other decoders would only widen what a hostile server reaches.
#define STBI_ONLY_PNG
#define STBI_FAILURE_USERMSG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop
#undef memcpy

namespace nj {

DecodedImage decodeImage(std::string_view bytes, const ImageLimits& limits) {
    DecodedImage out;
    if (bytes.empty()) {
        out.error = "image is empty";
        return out;
    }
    if (bytes.size() > limits.maxBytes || bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        out.error = "image is larger than " + std::to_string(limits.maxBytes) + " bytes";
        return out;
    }
    if (std::string fault = checkEncodedImage(bytes); !fault.empty()) {
        out.error = "image does not decode: " + fault;
        return out;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    // The header alone tells the size; check it before any pixel memory is allocated.
    if (!stbi_info_from_memory(data, length, &w, &h, &channels)) {
        out.error = std::string("image does not decode: ") + stbi_failure_reason();
        return out;
    }
    if (w <= 0 || h <= 0 || w > limits.maxSide || h > limits.maxSide) {
        out.error = "image is " + std::to_string(w) + "x" + std::to_string(h) + ", above " +
                    std::to_string(limits.maxSide) + "x" + std::to_string(limits.maxSide);
        return out;
    }
    stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
    if (!pixels) {
        out.error = std::string("image does not decode: ") + stbi_failure_reason();
        return out;
    }
    out.image.width = w;
    out.image.height = h;
    out.image.pixels.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(pixels);
    return out;
}

} // namespace nj

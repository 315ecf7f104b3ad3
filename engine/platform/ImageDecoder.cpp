#include "engine/platform/ImageDecoder.h"

#include "engine/platform/EncodedImageCheck.h"

#include <turbojpeg.h>

#include <cstring>
#include <memory>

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
// stb_image reads the PNGs. JPEGs go to libjpeg-turbo instead: stb's JPEG decoder reads and
// writes out of bounds on tables a fuzzer builds in minutes. Other formats are not accepted.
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
namespace {

bool isJpeg(std::string_view b) {
    return b.size() >= 3 && static_cast<unsigned char>(b[0]) == 0xFF && static_cast<unsigned char>(b[1]) == 0xD8 &&
           static_cast<unsigned char>(b[2]) == 0xFF;
}

std::string sizeError(int w, int h, int maxSide) {
    return "image is " + std::to_string(w) + "x" + std::to_string(h) + ", above " + std::to_string(maxSide) + "x" +
           std::to_string(maxSide);
}

DecodedImage decodeJpeg(std::string_view bytes, const ImageLimits& limits) {
    DecodedImage out;
    const std::unique_ptr<void, int (*)(tjhandle)> tj(tjInitDecompress(), tjDestroy);
    if (!tj) {
        out.error = "image does not decode: no JPEG decoder";
        return out;
    }
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    int w = 0, h = 0, subsampling = 0, colourspace = 0;
    if (tjDecompressHeader3(tj.get(), data, bytes.size(), &w, &h, &subsampling, &colourspace) != 0) {
        out.error = std::string("image does not decode: ") + tjGetErrorStr2(tj.get());
        return out;
    }
    if (w <= 0 || h <= 0 || w > limits.maxSide || h > limits.maxSide) {
        out.error = sizeError(w, h, limits.maxSide);
        return out;
    }
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    // Damaged data is an error rather than a half-grey picture; a progressive file may not make
    // the decoder loop over thousands of scans.
    if (tjDecompress2(tj.get(), data, bytes.size(), pixels.data(), w, 0, h, TJPF_RGBA,
                      TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS) != 0) {
        out.error = std::string("image does not decode: ") + tjGetErrorStr2(tj.get());
        return out;
    }
    out.image = RgbaImage{w, h, std::move(pixels)};
    return out;
}

} // namespace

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
    if (isJpeg(bytes)) return decodeJpeg(bytes, limits);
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
        out.error = sizeError(w, h, limits.maxSide);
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

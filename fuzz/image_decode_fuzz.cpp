// Feeds arbitrary bytes to the image decoder with the game's limits: no crash, no huge
// allocation, and a decoded image always has exactly width x height x 4 bytes within the limits.
#include "engine/platform/ImageDecoder.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const nj::DecodedImage d = nj::decodeImage(std::string_view(reinterpret_cast<const char*>(data), size));
    if (d.error.empty()) {
        const auto& img = d.image;
        if (img.width <= 0 || img.height <= 0 || img.width > 4096 || img.height > 4096) std::abort();
        if (img.pixels.size() != static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height) * 4)
            std::abort();
    } else if (!d.image.pixels.empty()) {
        std::abort();
    }
    return 0;
}

// Turns downloaded bytes (PNG or JPEG) into an RgbaImage. Refuses oversized input before
// decoding so a hostile server cannot make us allocate gigabytes.
#pragma once

#include "engine/platform/RgbaImage.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace nj {

struct ImageLimits {
    std::size_t maxBytes = 16u << 20; ///< encoded size, bytes
    int maxSide = 4096;               ///< width and height each, pixels
};

struct DecodedImage {
    RgbaImage image;
    std::string error; ///< empty on success
};

/// Safe to call from any thread.
DecodedImage decodeImage(std::string_view bytes, const ImageLimits& limits = {});

} // namespace nj

/*
 * Fills an RGBA buffer with one colour and has stb encode it straight into a string, with no file
 * in between.
 */
#include "tests/support/TestImages.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include <vector>

namespace nj::test {

namespace {

// Widens each factor before multiplying, so the product is not computed in int; 2 x 2 pixels give
// 16 bytes.
std::vector<std::uint8_t> solid(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = r;
        pixels[i + 1] = g;
        pixels[i + 2] = b;
        pixels[i + 3] = 255;
    }
    return pixels;
}

// The encoder may deliver its output in several pieces, so each is added to the string behind
// `context`.
void append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<char*>(data), size);
}

} // namespace

std::string solidPng(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    std::string out;
    // The last argument is the row stride in bytes. The temporary pixel buffer lives until the
    // call returns.
    stbi_write_png_to_func(append, &out, width, height, 4, solid(width, height, r, g, b).data(), width * 4);
    return out;
}

std::string solidJpeg(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    std::string out;
    stbi_write_jpg_to_func(append, &out, width, height, 4, solid(width, height, r, g, b).data(), 90);
    return out;
}

} // namespace nj::test

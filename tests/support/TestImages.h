// Pictures made in code for tests: PNG or JPEG bytes of a given size, filled with one colour.
#pragma once

#include <cstdint>
#include <string>

namespace nj::test {

/// A w x h PNG, every pixel (r, g, b, 255).
std::string solidPng(int width, int height, std::uint8_t r = 200, std::uint8_t g = 40, std::uint8_t b = 40);
/// The same as a JPEG of quality 90.
std::string solidJpeg(int width, int height, std::uint8_t r = 200, std::uint8_t g = 40, std::uint8_t b = 40);

} // namespace nj::test

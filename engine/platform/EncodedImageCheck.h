// Structural checks of PNG and JPEG bytes made before stb_image sees them, for the two hostile
// inputs the fuzzer found it mishandles: a PNG chunk claiming more bytes than the file holds
// (stb allocates the claimed size first, up to gigabytes), and a JPEG Huffman table with more
// than 256 codes (stb writes past the end of its table). Bytes of another format pass unchecked.
#pragma once

#include <string>
#include <string_view>

namespace nj {

/// Empty when the bytes may be decoded; otherwise why not.
std::string checkEncodedImage(std::string_view bytes);

} // namespace nj

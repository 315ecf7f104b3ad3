// A structural check of PNG bytes made before stb_image sees them: a chunk claiming more bytes
// than the file holds makes stb allocate the claimed size first (a 90-byte file can ask for
// 2 GiB). Bytes of another format pass unchecked.
#pragma once

#include <string>
#include <string_view>

namespace nj {

/// Empty when the bytes may be decoded; otherwise why not.
std::string checkEncodedImage(std::string_view bytes);

} // namespace nj

/*
 * Walks a PNG's chunks by their declared lengths alone, neither decoding data nor verifying a crc.
 */
#include "engine/platform/EncodedImageCheck.h"

#include <cstdint>
#include <cstring>

namespace nj {
namespace {

using Bytes = const unsigned char*;

std::uint32_t bigEndian32(Bytes p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

bool isPng(std::string_view b) { return b.size() >= 8 && std::memcmp(b.data(), "\x89PNG\r\n\x1a\n", 8) == 0; }

// Every chunk (length, type, data, crc) must lie inside the file.
bool pngChunksFit(std::string_view b) {
    const Bytes p = Bytes(b.data());
    std::size_t at = 8;
    // at never passes the size, so the subtraction cannot wrap; 12 is a chunk's length, type and
    // crc.
    while (b.size() - at >= 12) {
        const std::uint64_t length = bigEndian32(p + at);
        // In a 90-byte file the first chunk may claim at most 90 - 8 - 12 = 70.
        if (length > b.size() - at - 12) return false;
        if (std::memcmp(p + at + 4, "IEND", 4) == 0) return true;
        at += 12 + static_cast<std::size_t>(length);
    }
    // Without IEND, leftover bytes too few for a chunk fail.
    return at == b.size();
}

} // namespace

std::string checkEncodedImage(std::string_view bytes) {
    if (isPng(bytes) && !pngChunksFit(bytes)) return "a PNG chunk runs past the end of the file";
    return {};
}

} // namespace nj

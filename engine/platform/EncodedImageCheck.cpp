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
// stb_image takes any run of 0xFF fill bytes before the start-of-image marker.
bool isJpeg(std::string_view b) { return !b.empty() && Bytes(b.data())[0] == 0xFF; }

// Every chunk (length, type, data, crc) must lie inside the file.
bool pngChunksFit(std::string_view b) {
    const Bytes p = Bytes(b.data());
    std::size_t at = 8;
    while (b.size() - at >= 12) {
        const std::uint64_t length = bigEndian32(p + at);
        if (length > b.size() - at - 12) return false;
        if (std::memcmp(p + at + 4, "IEND", 4) == 0) return true;
        at += 12 + static_cast<std::size_t>(length);
    }
    return at == b.size();
}

// One DHT segment's tables: a class/id byte, 16 code counts, then that many symbols. stb_image
// keeps at most 256 codes per table.
bool huffmanTablesFit(Bytes p, std::size_t begin, std::size_t end) {
    std::size_t at = begin;
    while (at < end) {
        if (end - at < 17) return false;
        unsigned codes = 0;
        for (int i = 1; i <= 16; ++i) codes += p[at + i];
        if (codes > 256 || end - at - 17 < codes) return false;
        at += 17 + codes;
    }
    return true;
}

// Walks the marker segments the way stb_image finds them: bytes between segments that are not a
// marker are skipped, as are fill bytes; entropy-coded data after a scan header is skipped up to
// the next marker (0xFF followed by anything but a stuffed 0x00 or a restart marker).
bool jpegTablesFit(std::string_view b) {
    const Bytes p = Bytes(b.data());
    const std::size_t n = b.size();
    std::size_t at = 0;
    while (at + 1 < n) {
        if (p[at] != 0xFF) { // stb resynchronises on the next 0xFF
            ++at;
            continue;
        }
        const unsigned marker = p[at + 1];
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0xD9) return true;                                           // end of image
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) { at += 2; continue; } // no length
        if (n - at < 4) return false;
        const std::size_t length = (std::size_t(p[at + 2]) << 8) | p[at + 3];
        if (length < 2 || length > n - at - 2) return false;
        const std::size_t end = at + 2 + length;
        if (marker == 0xC4 && !huffmanTablesFit(p, at + 4, end)) return false;
        at = end;
        if (marker == 0xDA) {
            while (at + 1 < n && !(p[at] == 0xFF && p[at + 1] != 0x00 && !(p[at + 1] >= 0xD0 && p[at + 1] <= 0xD7)))
                ++at;
        }
    }
    return true;
}

} // namespace

std::string checkEncodedImage(std::string_view bytes) {
    if (isPng(bytes) && !pngChunksFit(bytes)) return "a PNG chunk runs past the end of the file";
    if (isJpeg(bytes) && !jpegTablesFit(bytes)) return "a JPEG segment is damaged";
    return {};
}

} // namespace nj

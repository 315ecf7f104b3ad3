// Feeds arbitrary bytes to the cross-promotion answer reader: it must never crash, hang or read
// out of bounds, and what it reports must hang together.
#include "game/services/BannerAnswer.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const nj::BannerAnswer a = nj::parseBannerAnswer(text);
    // Members are read in order: a later one is never there without the earlier ones.
    if (a.bannerId && !a.link) std::abort();
    if (a.image && !a.bannerId) std::abort();
    if (a.error.empty() != a.image.has_value()) std::abort();
    (void)nj::parseWholeNumber(text);
    return 0;
}

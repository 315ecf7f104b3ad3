// Reading the cross-promotion server's answer: a JSON object with "link", "banner_id" and
// "image". The members are read in that order and reading stops at the first one that is
// missing or unusable, so a caller keeps whatever arrived before the fault. A "link" over
// maxLinkBytes, or a "link" or "image" with a control byte (a NUL that would cut the address
// short, a line break), is unusable. Pure function: no
// engine, safe on any input (the fuzz target feeds it arbitrary bytes).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace nj {

/// A longer "link" is refused: no store page's address comes near it.
constexpr std::size_t maxLinkBytes = 2048;

struct BannerAnswer {
    std::optional<std::string> link;  ///< text form of "link"
    std::optional<int> bannerId;      ///< "banner_id" read as a whole number
    std::optional<std::string> image; ///< text form of "image": the picture's address
    std::string error;                ///< empty when all three were read; else why reading stopped
};

BannerAnswer parseBannerAnswer(std::string_view text);

/// A whole number in decimal text: optional spaces, optional sign, digits, optional spaces, and
/// within int range. "12.0", "0x10", "1e3" and "" are not whole numbers.
std::optional<int> parseWholeNumber(std::string_view text);

} // namespace nj

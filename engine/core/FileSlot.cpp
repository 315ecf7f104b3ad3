/*
 * Sorts a path by its status, links followed, testing for absence first because a missing path may
 * set `ec` too.
 */
#include "engine/core/FileSlot.h"

namespace nj {

FileSlot fileSlot(const std::filesystem::path& file) {
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (status.type() == std::filesystem::file_type::not_found) return FileSlot::Absent;
    if (ec) return FileSlot::Other;
    return std::filesystem::is_regular_file(status) ? FileSlot::Regular : FileSlot::Other;
}

} // namespace nj

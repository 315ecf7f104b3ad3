/*
 * Finds resource files by trying a list of root directories in order, so a file in an earlier root
 * hides one of the same path in a later root. The list is shared, starts as the compiled-in roots
 * on first use and is replaced whole by setRoots().
 */
#include "engine/core/Content.h"

#include <mutex>

#ifndef NJ_SOURCE_CONTENT_DIR
#define NJ_SOURCE_CONTENT_DIR "content"
#endif
#ifndef NJ_BUILD_CONTENT_DIR
#define NJ_BUILD_CONTENT_DIR "content"
#endif

namespace nj {
namespace {
std::mutex& rootsMutex() {
    static std::mutex m;
    return m;
}
std::vector<std::filesystem::path>& rootList() {
    static std::vector<std::filesystem::path> roots = Content::defaultRoots();
    return roots;
}
} // namespace

std::vector<std::filesystem::path> Content::defaultRoots() { return {NJ_SOURCE_CONTENT_DIR, NJ_BUILD_CONTENT_DIR}; }

void Content::setRoots(std::vector<std::filesystem::path> roots) {
    std::lock_guard lock(rootsMutex());
    rootList() = std::move(roots);
}

const std::vector<std::filesystem::path>& Content::roots() { return rootList(); }

std::optional<std::filesystem::path> Content::resolve(std::string_view resourcePath) {
    const std::filesystem::path rel(resourcePath);
    if (rel.empty() || rel.is_absolute()) return std::nullopt;
    // Compares whole path parts: "Audio/../x" is refused, while a file named "a..b.wav" is
    // accepted.
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    std::lock_guard lock(rootsMutex());
    for (const auto& root : rootList()) {
        // With an error code, a root that is missing or cannot be read counts as a miss and the
        // next one is tried, without an exception.
        std::error_code ec;
        const auto candidate = root / rel;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

} // namespace nj

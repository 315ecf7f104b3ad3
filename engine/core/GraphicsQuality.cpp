/*
 * Maps quality levels to names and back through one table, so the two directions cannot disagree.
 */
#include "engine/core/GraphicsQuality.h"

#include <array>
#include <utility>

namespace nj {
namespace {

constexpr std::array<std::pair<GraphicsQuality, std::string_view>, 4> names = {{
    {GraphicsQuality::Auto, "auto"},
    {GraphicsQuality::High, "high"},
    {GraphicsQuality::Medium, "medium"},
    {GraphicsQuality::Low, "low"},
}};

} // namespace

std::string_view graphicsQualityName(GraphicsQuality quality) {
    for (const auto& [q, name] : names)
        if (q == quality) return name;
    // Reached only by a value outside the table, such as one cast from an integer.
    return "auto";
}

std::optional<GraphicsQuality> parseGraphicsQuality(std::string_view name) {
    for (const auto& [q, n] : names)
        if (n == name) return q;
    return std::nullopt;
}

} // namespace nj

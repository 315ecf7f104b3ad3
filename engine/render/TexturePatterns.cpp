#include "engine/render/TexturePatterns.h"

#include "engine/core/Math.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <mutex>
#include <vector>

namespace nj {
namespace {

constexpr int side = 256; ///< texels per side of every pattern

bool parseColor(const nlohmann::json& j, Color& out) {
    if (!j.is_string()) return false;
    const std::string s = j.get<std::string>();
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    unsigned v[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
        const std::string byte = s.substr(i + 1, 2);
        if (byte.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
        v[i / 2] = unsigned(std::stoul(byte, nullptr, 16));
    }
    out = Color(float(v[0]), float(v[1]), float(v[2]), float(v[3])) / 255.0f;
    return true;
}

float hash(int x, int y) {
    unsigned h = unsigned(x) * 374761393u + unsigned(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

/// Where texel `i` of a row or column samples the pattern, 0..1.
float texelCentre(int i) { return (float(i) + 0.5f) / side; }

/// Smooth value noise that wraps every `cells` cells, so the texture tiles. What depends on one
/// axis only (a texel's cell, its corners, its smoothed place in the cell) is worked out once
/// per column and once per row, and the lattice hashed once: a texel then costs three blends.
class TilingNoise {
public:
    explicit TilingNoise(int cells) : cells_(cells), lattice_(std::size_t(cells) * std::size_t(cells)) {
        for (int j = 0; j < cells; ++j)
            for (int i = 0; i < cells; ++i) lattice_[std::size_t(j) * std::size_t(cells) + std::size_t(i)] = hash(i, j);
        for (int i = 0; i < side; ++i) {
            const float x = texelCentre(i) * float(cells);
            const int x0 = int(std::floor(x));
            const float f = x - float(x0);
            axis_[std::size_t(i)] = {wrap(x0), wrap(x0 + 1), f * f * (3 - 2 * f)};
        }
    }

    /// The noise at texel (x, y).
    float at(int x, int y) const {
        const Axis& across = axis_[std::size_t(x)];
        const Axis& down = axis_[std::size_t(y)];
        const float* row0 = &lattice_[std::size_t(down.first) * std::size_t(cells_)];
        const float* row1 = &lattice_[std::size_t(down.second) * std::size_t(cells_)];
        const float a = row0[across.first] + (row0[across.second] - row0[across.first]) * across.blend;
        const float b = row1[across.first] + (row1[across.second] - row1[across.first]) * across.blend;
        return a + (b - a) * down.blend;
    }

private:
    /// A column's (or row's) two lattice lines and the smoothed blend between them.
    struct Axis {
        int first, second;
        float blend;
    };

    int wrap(int i) const { return ((i % cells_) + cells_) % cells_; }

    int cells_;
    std::vector<float> lattice_;
    std::array<Axis, side> axis_;
};

enum class Pattern { Checker, Stripes, Road, Noise };

void pack(const Color& c, std::uint8_t* rgba) {
    for (int k = 0; k < 4; ++k) rgba[k] = std::uint8_t(std::clamp(c[k], 0.0f, 1.0f) * 255.0f + 0.5f);
}

/// What a description asks for, once it has been checked.
struct PatternLook {
    Pattern kind;
    Color a, b; ///< the first and second colour
    int cells;
};

std::vector<std::uint8_t> paint(const PatternLook& look) {
    const Pattern kind = look.kind;
    const Color& a = look.a;
    const Color& b = look.b;
    const int cells = look.cells;
    // Made only for the patterns that read them; a 1-cell lattice costs nothing.
    const TilingNoise coarse(kind == Pattern::Noise ? cells : 1), fine(kind == Pattern::Noise ? cells * 4 : 1);
    const TilingNoise grain(kind == Pattern::Road ? 64 : 1);
    // Most texels are one of the two colours: those are packed once.
    std::uint8_t first[4], second[4];
    pack(glm::mix(a, b, 0.0f), first);
    pack(glm::mix(a, b, 1.0f), second);
    std::vector<std::uint8_t> px(std::size_t(side) * side * 4);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float u = texelCentre(x), v = texelCentre(y);
            float t = 0; // 0: first colour, 1: second
            switch (kind) {
            case Pattern::Checker: t = float((int(u * float(cells)) + int(v * float(cells))) % 2); break;
            case Pattern::Stripes: t = float(int(std::floor((u + v) * float(cells))) % 2); break;
            case Pattern::Road: {
                const bool edge = std::abs(v - 0.06f) < 0.018f || std::abs(v - 0.94f) < 0.018f;
                const bool centre = std::abs(v - 0.5f) < 0.014f && std::fmod(u * 4.0f, 1.0f) < 0.55f;
                t = edge || centre ? 1.0f : 0.0f;
                break;
            }
            case Pattern::Noise: t = coarse.at(x, y) * 0.7f + fine.at(x, y) * 0.3f; break;
            }
            std::uint8_t* texel = &px[(std::size_t(y) * side + std::size_t(x)) * 4];
            if (kind == Pattern::Road && t == 0)
                pack(glm::mix(a, b, t) * (0.93f + 0.14f * grain.at(x, y)), texel); // grain in the asphalt
            else if (t == 0 || t == 1)
                std::copy_n(t == 0 ? first : second, 4, texel);
            else
                pack(glm::mix(a, b, t), texel);
        }
    return px;
}

} // namespace

TexturePtr patternTexture(const nlohmann::json& j, std::string& error) {
    static std::mutex mutex;
    // Shared while something draws with it; a pattern no scene uses any more is let go.
    static std::map<std::string, std::weak_ptr<Texture>> cache;
    if (!j.is_object() || !j.contains("pattern") || !j["pattern"].is_string()) {
        error = "expected {\"pattern\": \"checker\" | \"stripes\" | \"road\" | \"noise\", \"colors\": [a, b]}";
        return nullptr;
    }
    for (const auto& [key, value] : j.items())
        if (key != "pattern" && key != "colors" && key != "cells") {
            error = "unknown key \"" + key + "\" in a pattern";
            return nullptr;
        }
    const std::string pattern = j["pattern"].get<std::string>();
    if (pattern != "checker" && pattern != "stripes" && pattern != "road" && pattern != "noise") {
        error = "unknown pattern \"" + pattern + "\"";
        return nullptr;
    }
    Color a(1), b(0, 0, 0, 1);
    if (j.contains("colors") && (!j["colors"].is_array() || j["colors"].size() != 2 || !parseColor(j["colors"][0], a) ||
                                 !parseColor(j["colors"][1], b))) {
        error = "\"colors\" must be two colours \"#rrggbb\"";
        return nullptr;
    }
    int cells = pattern == "noise" ? 16 : 8;
    if (j.contains("cells")) {
        if (!j["cells"].is_number_integer() || j["cells"].get<int>() < 1 || j["cells"].get<int>() > 64) {
            error = "\"cells\" must be a whole number from 1 to 64";
            return nullptr;
        }
        cells = j["cells"].get<int>();
    }
    std::lock_guard lock(mutex);
    const std::string key = j.dump();
    if (auto it = cache.find(key); it != cache.end())
        if (TexturePtr alive = it->second.lock()) return alive;
    const Pattern kind = pattern == "checker"   ? Pattern::Checker
                         : pattern == "stripes" ? Pattern::Stripes
                         : pattern == "road"    ? Pattern::Road
                                                : Pattern::Noise;
    const PatternLook look{kind, a, b, cells};
    // Painted when first drawn, and again only when needed (a new GL context): not kept on the
    // CPU, and nothing at all for a level piece nobody looks at.
    TexturePtr tex = Texture::made(side, side, "pattern", [look] { return paint(look); });
    tex->setSource(j);
    cache.insert_or_assign(key, tex);
    return tex;
}

} // namespace nj

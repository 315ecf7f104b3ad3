#include "engine/render/TexturePatterns.h"

#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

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

/// Smooth value noise that wraps every `cells` cells, so the texture tiles.
float noise(float u, float v, int cells) {
    const float x = u * float(cells), y = v * float(cells);
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const float fx = x - float(x0), fy = y - float(y0);
    auto at = [&](int i, int j) { return hash(((i % cells) + cells) % cells, ((j % cells) + cells) % cells); };
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}

struct Pattern {
    std::string name;
    Color a, b; ///< the first and second colour
    int cells;
};

std::vector<std::uint8_t> paint(const Pattern& p) {
    const std::string& pattern = p.name;
    const float cells = float(p.cells);
    std::vector<std::uint8_t> px(std::size_t(side) * side * 4);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float u = (float(x) + 0.5f) / side, v = (float(y) + 0.5f) / side;
            float t = 0; // 0: first colour, 1: second
            if (pattern == "checker") {
                t = float((int(u * cells) + int(v * cells)) % 2);
            } else if (pattern == "stripes") {
                t = float(int(std::floor((u + v) * cells)) % 2);
            } else if (pattern == "road") {
                const bool edge = std::abs(v - 0.06f) < 0.018f || std::abs(v - 0.94f) < 0.018f;
                const bool centre = std::abs(v - 0.5f) < 0.014f && std::fmod(u * 4.0f, 1.0f) < 0.55f;
                t = edge || centre ? 1.0f : 0.0f;
            } else {
                t = noise(u, v, p.cells) * 0.7f + noise(u, v, p.cells * 4) * 0.3f;
            }
            Color c = glm::mix(p.a, p.b, t);
            if (pattern == "road" && t == 0) c *= 0.93f + 0.14f * noise(u, v, 64); // grain in the asphalt
            const std::size_t i = (std::size_t(y) * side + std::size_t(x)) * 4;
            for (int k = 0; k < 4; ++k)
                px[i + std::size_t(k)] = std::uint8_t(std::clamp(c[k], 0.0f, 1.0f) * 255.0f + 0.5f);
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
    const Pattern p{pattern, a, b, cells};
    TexturePtr tex = Texture::fromRgba(side, side, paint(p));
    tex->setSource(j);
    // Drawn again on the rare occasion it is needed (a new GL context) rather than kept on the CPU.
    tex->setRemake([p] { return paint(p); });
    cache.insert_or_assign(key, tex);
    return tex;
}

} // namespace nj

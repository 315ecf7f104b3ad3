#include "engine/core/JsonErrorPath.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace nj {
namespace {

struct Level {
    bool array = false;
    long index = -1; ///< arrays: the element last begun
    std::string key; ///< objects: the key last read
};

/// The path to the element being read now: its container's path and its key or index.
std::string pathOf(const std::vector<Level>& levels) {
    std::string out;
    for (const Level& level : levels) {
        if (level.array) {
            out += "[" + std::to_string(level.index) + "]";
        } else if (!level.key.empty()) {
            if (!out.empty()) out += '.';
            out += level.key;
        }
    }
    return out.empty() ? "(top)" : out;
}

} // namespace

std::string jsonErrorPath(const std::string& text) {
    using Event = nlohmann::json::parse_event_t;
    std::vector<Level> levels;
    // Each value inside an array begins a new element; a container begins its parent's element
    // before it opens.
    const auto beginElement = [&levels] {
        if (!levels.empty() && levels.back().array) ++levels.back().index;
    };
    const auto track = [&](int, Event event, nlohmann::json& parsed) {
        switch (event) {
        case Event::object_start:
        case Event::array_start:
            beginElement();
            levels.push_back({event == Event::array_start, -1, {}});
            break;
        case Event::object_end:
        case Event::array_end:
            if (!levels.empty()) levels.pop_back();
            break;
        case Event::key: levels.back().key = parsed.get<std::string>(); break;
        case Event::value: beginElement(); break;
        }
        return true; // a container kept false would hide its values from this callback
    };
    try {
        const nlohmann::json parsed = nlohmann::json::parse(text, track);
    } catch (const nlohmann::json::exception&) {
        // The failing value has not been reported yet: in an array it is the next element.
        if (!levels.empty() && levels.back().array) ++levels.back().index;
        return pathOf(levels);
    }
    return {};
}

} // namespace nj

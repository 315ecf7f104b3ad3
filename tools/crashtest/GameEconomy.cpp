/*
 * Turns two JSON templates into the numbers a balance is computed from. Each template is resolved
 * through the content lookup and parsed whole, then the wanted keys are searched for at whatever
 * depth they sit. Truck prices and daily slots are required, and their absence gives no economy
 * and an error text; the win reward is optional.
 */
#include "tools/crashtest/GameEconomy.h"

#include "engine/core/Content.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace nj {
namespace {

/// The first value under `key` anywhere in `j`, depth first.
const nlohmann::json* findKey(const nlohmann::json& j, const std::string& key) {
    // An object's own key wins over the same key deeper inside it. The result points into `j`, so
    // it is valid only while that document lives and stays unchanged.
    if (j.is_object()) {
        if (auto it = j.find(key); it != j.end()) return &*it;
        for (const auto& [name, value] : j.items())
            if (const auto* found = findKey(value, key)) return found;
    } else if (j.is_array()) {
        for (const auto& value : j)
            if (const auto* found = findKey(value, key)) return found;
    }
    return nullptr;
}

std::optional<nlohmann::json> readTemplate(const std::string& path, std::string& error) {
    const auto file = Content::resolve(path);
    if (!file) {
        error = "no " + path + " in the content";
        return std::nullopt;
    }
    std::ifstream in(*file);
    // With exceptions turned off, malformed text comes back as a discarded value, which is tested
    // next.
    auto j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded()) {
        error = file->string() + " is not JSON";
        return std::nullopt;
    }
    return j;
}

} // namespace

std::optional<GameEconomy> GameEconomy::fromContent(std::string& error) {
    const auto garage = readTemplate("templates/Garage/Economy.json", error);
    // The menu is read only once the garage has been, so `error` keeps the first failure and the
    // one test of `menu` covers both files.
    const auto menu = garage ? readTemplate("templates/Shared/MainMenu.json", error) : std::nullopt;
    if (!menu) return std::nullopt;
    GameEconomy economy;
    const auto* prices = findKey(*garage, "playerUnlockPrice");
    const auto* slots = findKey(*menu, "rewards");
    if (!prices || !prices->is_array() || !slots || !slots->is_array()) {
        error = "the content names no truck prices or no daily slots";
        return std::nullopt;
    }
    for (const auto& price : *prices) economy.truckPrices.push_back(price.get<int>());
    // A truck slot (type 1) is marked claimed and pays nothing.
    for (const auto& slot : *slots)
        economy.dailyCoins.push_back(slot.value("rewardType", 0) == 0 ? slot.value("rewardAmount", 0) : 0);
    // Without this key the default of 50 coins stands.
    if (const auto* win = findKey(*menu, "coinsWinOnPlay")) economy.winCoins = win->get<int>();
    return economy;
}

} // namespace nj

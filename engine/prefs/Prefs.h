// The preference store as game code reaches it: Prefs::getInt("totalCoins"). Calls go to the
// store installed with use(); until one is installed (tests, tools), to a store of this process
// that lives in memory only, so a call never fails.
#pragma once

#include "engine/prefs/PreferenceStore.h"

namespace nj {

class Prefs {
public:
    /// Routes every later call to `store`, which must outlive its use; nullptr goes back to the
    /// in-memory store.
    static void use(PreferenceStore* store);
    static PreferenceStore& store();

    static std::int32_t getInt(std::string_view key, std::int32_t defaultValue = 0) {
        return store().getInt(key, defaultValue);
    }
    static float getFloat(std::string_view key, float defaultValue) { return store().getFloat(key, defaultValue); }
    static std::string getString(std::string_view key, std::string_view defaultValue = "") {
        return store().getString(key, defaultValue);
    }
    static bool hasKey(std::string_view key) { return store().hasKey(key); }
    static void setInt(std::string_view key, std::int32_t value) { store().setInt(key, value); }
    static void setFloat(std::string_view key, float value) { store().setFloat(key, value); }
    static void setString(std::string_view key, std::string_view value) { store().setString(key, value); }
};

} // namespace nj

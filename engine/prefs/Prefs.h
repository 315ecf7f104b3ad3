// The preference store as game code reaches it: Prefs::getInt("totalCoins"). Calls go to the
// store installed with use(); until one is installed (tests, tools), to a store of this process
// that lives in memory only, so a call never fails.
//
// A player action that writes several keys that must agree, or writes a value worked out from a
// stored one, holds a Prefs::Transaction for the length of its reads and writes, so they commit
// together and build on the newest stored values (see PreferenceStore::Transaction):
//
//     const Prefs::Transaction purchase;
//     const int coins = Prefs::getInt("totalCoins"); // read inside: what is stored now
//     if (coins < price) return;
//     Prefs::setInt("totalCoins", coins - price);
//     Prefs::setInt("unlockplayer3", 1);
#pragma once

#include "engine/prefs/PreferenceStore.h"

namespace nj {

class Prefs {
public:
    /// Routes every later call to `store`, which must outlive its use; nullptr goes back to the
    /// in-memory store.
    static void use(PreferenceStore* store);
    static PreferenceStore& store();

    /// Groups the writes made while it lives on the store installed when it began.
    class Transaction : public PreferenceStore::Transaction {
    public:
        Transaction() : PreferenceStore::Transaction(store()) {}
    };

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

/*
 * Makes a SQLite preference file fail chosen writes by adding triggers to it over a separate
 * connection, so the store that game code uses meets the failure in its own commit. Each helper
 * opens the same file afresh and lets go of it before returning. What they read is therefore what
 * reached the file, not what the installed store holds in memory.
 */
#include "tests/support/RefusingFileStore.h"

#include "engine/prefs/Prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace nj::test {

RefusingFileStore::RefusingFileStore()
    : file_(dir_ / PreferenceStore::fileName), store_(std::make_unique<PreferenceStore>(file_)) {
    Prefs::use(store_.get());
}

// The body runs before the members are destroyed, so Prefs lets go of the store while it still
// exists.
RefusingFileStore::~RefusingFileStore() { Prefs::use(nullptr); }

void RefusingFileStore::refuse(const std::string& key) {
    // Keys in the tests are plain names; a quote would end the literal.
    ASSERT_EQ(key.find('\''), std::string::npos);
    // An upsert fires the insert trigger whether the row is new or not.
    exec("CREATE TRIGGER \"refuse " + key + "\" BEFORE INSERT ON prefs WHEN NEW.key = '" + key +
         "' BEGIN SELECT RAISE(ABORT, 'refused'); END");
}

// The names are collected and this connection closed first, because each DROP runs on a connection
// of its own through exec().
void RefusingFileStore::acceptAll() {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
    std::vector<std::string> triggers;
    sqlite3_exec(
        db, "SELECT name FROM sqlite_schema WHERE type = 'trigger'",
        [](void* out, int, char** values, char**) {
            static_cast<std::vector<std::string>*>(out)->push_back(values[0]);
            return 0;
        },
        &triggers, nullptr);
    sqlite3_close(db);
    for (const std::string& name : triggers) exec("DROP TRIGGER \"" + name + "\"");
}

void RefusingFileStore::setIntElsewhere(const std::string& key, int value) {
    PreferenceStore(file_).setInt(key, value);
}

int RefusingFileStore::intOnFile(const std::string& key, int absent) const {
    return PreferenceStore(file_).getInt(key, absent);
}

std::string RefusingFileStore::stringOnFile(const std::string& key) const {
    return PreferenceStore(file_).getString(key);
}

void RefusingFileStore::exec(const std::string& sql) const {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

} // namespace nj::test

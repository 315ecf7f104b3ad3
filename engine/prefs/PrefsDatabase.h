// The preference store's file: a SQLite database with one table of (key, type, value), kept in
// WAL mode. Every write is its own transaction, committed before write() returns.
//
// Opening checks the file before anything is written to it. A file that is not a database, fails
// SQLite's quick check or holds a different schema is renamed aside (FILE.corrupt-<UTC time>,
// with its -wal beside it as FILE.corrupt-<UTC time>-wal so the pair still opens), a warning is
// logged, and a fresh database is made in its place. A file that cannot be used for other reasons
// (locked by another process, directory not writable) is left as it is.
#pragma once

#include "engine/prefs/PrefValue.h"
#include "engine/prefs/SqliteHandles.h"
#include "engine/prefs/WalCheckpointer.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace nj {

class PrefsDatabase {
public:
    /// Opens or creates `file` and reads every stored value into `values`. Returns nullptr, after
    /// logging why, when no file can be used; `values` is then left empty.
    static std::unique_ptr<PrefsDatabase> open(const std::filesystem::path& file, PrefMap& values);

    PrefsDatabase(SqliteConnection db, SqliteStatement upsert, const std::filesystem::path& file);
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    /// Stores one value, committed on return. False when it could not be; error() says why.
    bool write(std::string_view key, const PrefValue& value);
    /// SQLite's message for the last failed call.
    std::string error() const;
    /// Rows this connection has inserted or updated since it opened.
    std::int64_t changes() const;

private:
    SqliteConnection db_;
    SqliteStatement upsert_;
    WalCheckpointer checkpointer_; // after db_: its thread stops before this connection closes
};

} // namespace nj

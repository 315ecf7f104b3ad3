// Owning handles for a SQLite connection and a prepared statement: closed and finalised when the
// handle goes, on every path out of a function.
#pragma once

#include <memory>
#include <sqlite3.h>

namespace nj {

struct SqliteCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using SqliteConnection = std::unique_ptr<sqlite3, SqliteCloser>;

struct SqliteFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteFinalizer>;

} // namespace nj

#include "engine/prefs/PrefsDatabase.h"

#include "engine/core/Log.h"
#include "engine/prefs/WalInspection.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace nj {
namespace fs = std::filesystem;

struct PrefsDatabase::Opened {
    SqliteConnection db;
    Statements statements;
    std::int64_t version = -1; ///< the data version its values were read at; -1 when not read
};

namespace {

// Another process (the prefs command line beside a running game) may hold the write lock for
// the length of one small transaction; while opening, waiting that long beats losing the write.
// A running game sets its own wait (PreferenceStore::setLockWait).
constexpr std::chrono::milliseconds openLockWait{1000};
/// How long opening keeps trying while other processes hold the file (each try waits up to the
/// busy timeout on its own).
constexpr std::chrono::seconds contentionBudget{5};
/// A log no longer than its header holds no commit.
constexpr std::uintmax_t walHeaderBytes = 32;

constexpr const char* upsertSql = "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                                  "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";

/// Whether an open was refused for damage in the file, for contention that passes, or for
/// something around the file (permissions, a read-only mount, a side file in the way).
enum class FailureKind { Damage, Busy, Other };

struct Failure {
    std::string reason;
    FailureKind kind = FailureKind::Other;
};

/// Only SQLite's own verdict on the bytes counts as damage: every other code leaves the file alone.
FailureKind kindOf(int code) {
    switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return FailureKind::Damage;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_PROTOCOL: return FailureKind::Busy;
    default: return FailureKind::Other;
    }
}

/// SQLite's message, with the operating system's reason when it has one ("unable to open
/// database file" says nothing of which file, or why).
Failure sqliteFailure(sqlite3* db, int code) {
    std::string reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    const int primary = code & 0xff;
    const bool fromSystem = primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR || primary == SQLITE_READONLY;
    if (const int error = db && fromSystem ? sqlite3_system_errno(db) : 0; error != 0)
        reason += std::string(": ") + std::strerror(error);
    return {reason, kindOf(code)};
}

/// SQLite's quick check lists one problem a line, possibly hundreds: the first and a count.
std::string firstProblem(const std::string& report) {
    const std::size_t end = report.find('\n');
    if (end == std::string::npos) return report;
    const auto more = std::count(report.begin() + std::ptrdiff_t(end), report.end(), '\n');
    return report.substr(0, end) + " (and " + std::to_string(more) + " more)";
}

/// Refuses a file that does not start like a SQLite database, before SQLite itself opens it. A
/// file that cannot be read is not judged: that is a matter of permissions, not of its bytes.
std::optional<Failure> checkHeader(const fs::path& file) {
    std::error_code ec;
    if (!fs::exists(file, ec)) return std::nullopt;
    if (!fs::is_regular_file(file, ec)) return Failure{"not a regular file", FailureKind::Other};
    const auto size = fs::file_size(file, ec);
    if (ec) return Failure{ec.message(), FailureKind::Other};
    if (size == 0) return std::nullopt; // created but never written: SQLite treats it as empty
    char header[16] = {};
    std::ifstream in(file, std::ios::binary);
    if (!in) return Failure{"cannot be read", FailureKind::Other};
    if (!in.read(header, sizeof header) || size < 512 || std::memcmp(header, "SQLite format 3", sizeof header) != 0)
        return Failure{"not a database", FailureKind::Damage};
    return std::nullopt;
}

/// Runs a statement that may return one text row (pragmas); the rows' text one a line, or "".
std::optional<std::string> runForText(sqlite3* db, const char* sql, Failure& failure) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    SqliteStatement statement(raw);
    if (rc != SQLITE_OK) {
        failure = sqliteFailure(db, rc);
        return std::nullopt;
    }
    std::string text;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        const auto* row = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
        if (!text.empty()) text += '\n';
        text += row ? row : "";
    }
    if (rc != SQLITE_DONE) {
        failure = sqliteFailure(db, rc);
        return std::nullopt;
    }
    return text;
}

std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
}

/// The value of one row; a BrokenPref when its type and value do not fit together.
PrefValue rowValue(sqlite3_stmt* select) {
    std::string type = columnText(select, 1);
    const int stored = sqlite3_column_type(select, 2);
    if (type == "int" && stored == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_column_int64(select, 2);
        if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
            return static_cast<std::int32_t>(v);
    } else if (type == "float" && stored == SQLITE_FLOAT) {
        return static_cast<float>(sqlite3_column_double(select, 2));
    } else if (type == "float" && stored == SQLITE_NULL) {
        return std::numeric_limits<float>::quiet_NaN(); // SQLite stores a NaN as NULL
    } else if (type == "string" && stored == SQLITE_TEXT) {
        return columnText(select, 2);
    }
    std::string shown = stored == SQLITE_NULL   ? "NULL"
                        : stored == SQLITE_BLOB ? std::to_string(sqlite3_column_bytes(select, 2)) + " bytes"
                                                : columnText(select, 2);
    return BrokenPref{std::move(type), std::move(shown)};
}

/// How a connection reaches the file. Snapshot reads the database file alone, without the log
/// or locks: the last way to serve values when not even the side files can be opened.
enum class Access { ReadWrite, ReadOnly, Snapshot };

using Opened = PrefsDatabase::Opened;

SqliteStatement prepare(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    return SqliteStatement(raw);
}

bool prepareStatements(Opened& opened, Failure& failure) {
    PrefsDatabase::Statements& s = opened.statements;
    int rc = SQLITE_OK;
    s.select = prepare(opened.db.get(), "SELECT key, type, value FROM prefs", rc);
    if (rc == SQLITE_OK) s.upsert = prepare(opened.db.get(), upsertSql, rc);
    if (rc == SQLITE_OK) return true;
    failure = sqliteFailure(opened.db.get(), rc);
    // The schema was read, so an error from our own fixed SQL means the table is not ours.
    if ((rc & 0xff) == SQLITE_ERROR) failure = {"holds another program's table prefs", FailureKind::Damage};
    return false;
}

/// The connection's data version: it changes when another connection commits, never for its own.
std::optional<std::int64_t> dataVersion(sqlite3_stmt* version) {
    const int rc = sqlite3_step(version);
    const std::optional<std::int64_t> value =
        rc == SQLITE_ROW ? std::optional<std::int64_t>(sqlite3_column_int64(version, 0)) : std::nullopt;
    sqlite3_reset(version);
    return value;
}

/// Reads every row into `values` (replacing what they held) and the data version they were read
/// at, in one read transaction, so a commit landing meanwhile is seen as a change next time. A
/// file without the table holds nothing. On failure `values` is left empty.
std::optional<std::int64_t> readAll(sqlite3* db, const PrefsDatabase::Statements& s, PrefMap& values,
                                    Failure& failure) {
    values.clear();
    // Inside a write transaction (BEGIN IMMEDIATE) the reads see the newest commit already.
    const bool ownTransaction = sqlite3_get_autocommit(db) != 0;
    if (ownTransaction && sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) {
        failure = sqliteFailure(db, sqlite3_errcode(db));
        return std::nullopt;
    }
    std::optional<std::int64_t> version = dataVersion(s.dataVersion.get());
    int rc = version ? SQLITE_DONE : sqlite3_errcode(db);
    if (version && s.select) {
        while ((rc = sqlite3_step(s.select.get())) == SQLITE_ROW) {
            std::string key = columnText(s.select.get(), 0);
            values.insert_or_assign(std::move(key), rowValue(s.select.get()));
        }
        sqlite3_reset(s.select.get());
    }
    // The reason before the end of the read transaction overwrites SQLite's message.
    if (rc != SQLITE_DONE) failure = sqliteFailure(db, rc);
    if (ownTransaction) sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_DONE) return version;
    values.clear();
    return std::nullopt;
}

/// A file name as a SQLite URI (the snapshot needs URI parameters).
std::string uriOf(const fs::path& file) {
    std::string uri = "file:";
    std::error_code ec;
    const fs::path absolute = fs::absolute(file, ec);
    for (char c : (ec ? file : absolute).string()) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

SqliteConnection connect(const fs::path& file, Access access, int& rc) {
    sqlite3* raw = nullptr;
    if (access == Access::ReadWrite)
        rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    else if (access == Access::ReadOnly)
        rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    else
        rc = sqlite3_open_v2(uriOf(file).c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    return SqliteConnection(raw);
}

/// One attempt to open `file` and, unless `values` is null, load it into them; on failure the
/// values are left empty.
std::optional<Opened> attemptOpen(const fs::path& file, Access access, PrefMap* values, Failure& failure,
                                  std::chrono::milliseconds lockWait = openLockWait) {
    if (values) values->clear();
    if (auto bad = checkHeader(file)) {
        failure = *bad;
        return std::nullopt;
    }
    int rc = SQLITE_OK;
    Opened opened{connect(file, access, rc), {}};
    sqlite3* db = opened.db.get();
    if (rc == SQLITE_OK) opened.statements.dataVersion = prepare(db, "PRAGMA data_version", rc);
    if (rc != SQLITE_OK) {
        failure = sqliteFailure(db, rc);
        return std::nullopt;
    }
    // SQLite quietly falls back to reading a file it may not write.
    if (access == Access::ReadWrite && sqlite3_db_readonly(db, "main") == 1) {
        failure = {"the file is read-only", FailureKind::Other};
        return std::nullopt;
    }
    sqlite3_busy_timeout(db, static_cast<int>(lockWait.count()));

    // Everything up to the journal mode only reads, so a damaged file is never written to.
    auto check = runForText(db, "PRAGMA quick_check", failure);
    if (!check) return std::nullopt;
    if (*check != "ok") {
        failure = {"quick check: " + firstProblem(*check), FailureKind::Damage};
        return std::nullopt;
    }
    auto tables = runForText(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", failure);
    if (!tables) return std::nullopt;
    const bool hasTable = *tables != "0";
    // A table of our name but not our columns fails here.
    if (hasTable && !prepareStatements(opened, failure)) return std::nullopt;

    if (access == Access::ReadWrite) {
        // Each commit writes its changed pages to the log: small pages, small commits (a store of
        // about fifty keys fits in a few). Only a new file takes it.
        if (!hasTable && !runForText(db, "PRAGMA page_size = 1024", failure)) return std::nullopt;
        auto mode = runForText(db, "PRAGMA journal_mode = WAL", failure);
        if (!mode) return std::nullopt;
        if (*mode != "wal")
            Log::warn("Preferences: ", file.string(), " cannot use a write-ahead log; journal is ", *mode);
        // NORMAL: in WAL mode a commit is in the log file (the operating system's cache) when it
        // returns, so a crash of the game loses nothing it was told was saved. FULL would add an
        // fsync to every commit, milliseconds on a phone's flash, and only guards against power
        // loss, which can then cost the last few writes but never the database's consistency.
        if (!runForText(db, "PRAGMA synchronous = NORMAL", failure)) return std::nullopt;
        // Checkpoints run on WalCheckpointer's thread instead.
        if (!runForText(db, "PRAGMA wal_autocheckpoint = 0", failure)) return std::nullopt;
        // Another process may be making the same new file at this moment: whichever comes second
        // finds the table there.
        if (!hasTable && (!runForText(db,
                                      "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT "
                                      "NULL, value) WITHOUT ROWID",
                                      failure) ||
                          !prepareStatements(opened, failure)))
            return std::nullopt;
        // A log index that may only be read (a -shm of another user, or not a file) lets all of
        // the above through and fails every write: ask for the write lock once, now.
        if (!runForText(db, "BEGIN IMMEDIATE", failure)) return std::nullopt;
        if (!runForText(db, "ROLLBACK", failure)) return std::nullopt;
    }
    if (values) {
        auto version = readAll(db, opened.statements, *values, failure);
        if (!version) return std::nullopt;
        opened.version = *version;
    }
    return opened;
}

std::string utcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

fs::path withSuffix(const fs::path& file, const std::string& suffix) { return fs::path(file.string() + suffix); }

/// Renames a damaged `file` and its journals out of the way; the new name, or nothing when the
/// file could not be moved (it is then left where it is, unwritten).
std::optional<fs::path> moveAside(const fs::path& file) {
    std::error_code ec;
    const std::string stamp = ".corrupt-" + utcStamp();
    fs::path target = withSuffix(file, stamp);
    for (int n = 2; fs::exists(fs::symlink_status(target, ec)); ++n)
        target = withSuffix(file, stamp + "-" + std::to_string(n));

    // A journal left behind would be replayed into the fresh database, so the journals go first:
    // if the file itself then cannot move, it stays, journal-less but still unwritten.
    for (const char* journal : {"-wal", "-journal"}) {
        const fs::path path = withSuffix(file, journal);
        if (!fs::exists(fs::symlink_status(path, ec))) continue;
        fs::rename(path, withSuffix(target, journal), ec);
        if (ec) return std::nullopt;
    }
    fs::rename(file, target, ec);
    if (ec) return std::nullopt;
    fs::remove(withSuffix(file, "-shm"), ec); // an index of the log, rebuilt from it on open
    return target;
}

/// Keeps a copy of a damaged log beside the store and says what recovery keeps of it. The log
/// itself stays for SQLite to recover what it can.
void reportDamagedLog(const fs::path& file) {
    const fs::path wal = withSuffix(file, "-wal");
    const auto damage = WalInspection::inspect(wal);
    if (!damage) return;
    const fs::path kept = withSuffix(wal, ".damaged-" + utcStamp());
    std::ofstream out(kept, std::ios::binary | std::ios::trunc);
    out.write(damage->bytes.data(), std::streamsize(damage->bytes.size()));
    out.close();
    const std::string where = damage->brokenFrame == 0 ? "in its header"
                                                       : "at frame " + std::to_string(damage->brokenFrame) + " of " +
                                                             std::to_string(damage->frames);
    Log::error("Preferences: the write-ahead log of ", file.string(), " is damaged ", where, ": ",
               damage->recoveredCommits, " transactions before it are recovered, ", damage->lostCommits,
               " committed from it on are lost; ",
               out ? "kept a copy as " + kept.string() : "could not keep a copy (" + kept.string() + ")");
}

/// The write-ahead log or its index when one is in the way of writing (a directory, a file of
/// another user): SQLite only says the database is read-only, which sends a player to the wrong
/// file. "" when both are usable or absent.
std::string sideFileInTheWay(const fs::path& file) {
    for (const char* side : {"-wal", "-shm"}) {
        const fs::path path = withSuffix(file, side);
        std::error_code ec;
        const auto status = fs::symlink_status(path, ec);
        if (ec || !fs::exists(status)) continue;
        if (!fs::is_regular_file(status)) return "; " + path.string() + " is in the way: not a regular file";
        if (::access(path.c_str(), R_OK | W_OK) != 0)
            return "; " + path.string() + " is in the way: " + std::strerror(errno);
    }
    return {};
}

/// Opens for writing, waiting out other processes: a creator or writer holds the lock for a
/// moment, and damage is believed only when a second look a little later finds it too.
std::optional<Opened> openForWriting(const fs::path& file, PrefMap* values, Failure& failure) {
    const auto deadline = std::chrono::steady_clock::now() + contentionBudget;
    bool damageSeenOnce = false;
    for (int attempt = 0;; ++attempt) {
        auto opened = attemptOpen(file, Access::ReadWrite, values, failure);
        if (opened) return opened;
        if (failure.kind == FailureKind::Damage && damageSeenOnce) return std::nullopt;
        if (failure.kind == FailureKind::Other || std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        damageSeenOnce = damageSeenOnce || failure.kind == FailureKind::Damage;
        std::this_thread::sleep_for(std::chrono::milliseconds(damageSeenOnce ? 100 : 5 + 5 * std::min(attempt, 9)));
    }
}

} // namespace

std::unique_ptr<PrefsDatabase> PrefsDatabase::open(const fs::path& file, PrefMap& values) {
    reportDamagedLog(file);
    Failure failure;
    auto opened = openForWriting(file, &values, failure);
    if (!opened && failure.kind == FailureKind::Damage) {
        auto moved = moveAside(file);
        if (!moved) {
            Log::error("Preferences: ", file.string(), " is unreadable (", failure.reason,
                       ") and could not be moved aside; starting on defaults, this run's settings will not be saved");
            return nullptr;
        }
        Log::warn("Preferences: ", file.string(), " is unreadable (", failure.reason, "); moved it to ",
                  moved->string(), " and starting on defaults");
        opened = openForWriting(file, &values, failure);
    }
    if (opened) return std::make_unique<PrefsDatabase>(std::move(*opened), file, true);
    if (failure.kind == FailureKind::Damage) {
        Log::error("Preferences: cannot open ", file.string(), " (", failure.reason,
                   "); starting on defaults, this run's settings will not be saved");
        return nullptr;
    }

    // Not writable, for reasons outside the file: serve what it holds. Without commits in a log,
    // the database file alone holds every value, and reading it without the log and its index
    // creates no side file (one made now would carry this moment's permissions into later runs).
    // With them, only a reader of the log sees them all.
    std::error_code ec;
    const fs::path wal = withSuffix(file, "-wal");
    const bool logHasFrames = fs::is_regular_file(wal, ec) && fs::file_size(wal, ec) > walHeaderBytes && !ec;
    const std::string writeReason = failure.reason + sideFileInTheWay(file);
    for (Access access :
         logHasFrames ? std::vector{Access::ReadOnly, Access::Snapshot} : std::vector{Access::Snapshot}) {
        opened = attemptOpen(file, access, &values, failure);
        if (!opened) continue;
        const bool logMissed = access == Access::Snapshot && logHasFrames;
        Log::warn("Preferences: ", file.string(), " cannot be written (", writeReason, "); reading it as it is",
                  logMissed ? " without the commits in its write-ahead log" : "", ", changes are kept for this run");
        return std::make_unique<PrefsDatabase>(std::move(*opened), file, false, !logMissed);
    }
    Log::error("Preferences: cannot open ", file.string(), " (", writeReason,
               "); starting on defaults, this run's settings will not be saved");
    return nullptr;
}

std::unique_ptr<PrefsDatabase> PrefsDatabase::reopen(const fs::path& file, std::chrono::milliseconds lockWait) {
    Failure failure;
    auto opened = attemptOpen(file, Access::ReadWrite, nullptr, failure, lockWait);
    if (!opened) return nullptr;
    return std::make_unique<PrefsDatabase>(std::move(*opened), file, true);
}

PrefsDatabase::PrefsDatabase(Opened opened, const fs::path& file, bool writable, bool complete)
    : file_(file), walId_(idOf(withSuffix(file, "-wal"))), shmId_(idOf(withSuffix(file, "-shm"))),
      db_(std::move(opened.db)), statements_(std::move(opened.statements)), complete_(complete),
      seenVersion_(opened.version) {
    if (writable) checkpointer_.emplace(file);
}

std::optional<PrefsDatabase::FileId> PrefsDatabase::idOf(const fs::path& path) {
    struct stat s {};
    if (::stat(path.c_str(), &s) != 0) return std::nullopt;
    return FileId{static_cast<std::uintmax_t>(s.st_dev), static_cast<std::uintmax_t>(s.st_ino)};
}

void PrefsDatabase::setLockWait(std::chrono::milliseconds wait) {
    sqlite3_busy_timeout(db_.get(), static_cast<int>(wait.count()));
}

bool PrefsDatabase::moved() const {
    int moved = 0;
    return sqlite3_file_control(db_.get(), "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved != 0;
}

void PrefsDatabase::abandon() {
    endWrite();
    // The last connection to close would copy the log into the old file and then delete the log
    // by its name, which may be the new file's by now.
    sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (checkpointer_) checkpointer_->abandon();
    for (const auto& [side, id] : {std::pair{"-wal", walId_}, std::pair{"-shm", shmId_}}) {
        const fs::path path = withSuffix(file_, side);
        if (id && idOf(path) == id) {
            std::error_code ec;
            fs::remove(path, ec);
        }
    }
}

bool PrefsDatabase::beginWrite() {
    if (!writable() || !sqlite3_get_autocommit(db_.get())) return false;
    // IMMEDIATE: the write lock now, waiting out another process's, so what is read from here on
    // stays true until the commit.
    if (sqlite3_exec(db_.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    lastError_ = sqlite3_errmsg(db_.get());
    lockedElsewhere_ = (sqlite3_errcode(db_.get()) & 0xff) == SQLITE_BUSY;
    return false;
}

void PrefsDatabase::endWrite() {
    if (!sqlite3_get_autocommit(db_.get())) sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

bool PrefsDatabase::reloadIfChanged(PrefMap& values) {
    const auto version = dataVersion(statements_.dataVersion.get());
    if (!version || *version == seenVersion_) return false;
    PrefMap fresh;
    Failure failure;
    const auto readAt = readAll(db_.get(), statements_, fresh, failure);
    if (!readAt) {
        // Kept from memory until a read works; said once, not every frame.
        if (!reloadFailed_) Log::warn("Preferences: cannot read what other processes stored: ", failure.reason);
        reloadFailed_ = true;
        return false;
    }
    reloadFailed_ = false;
    seenVersion_ = *readAt;
    values = std::move(fresh);
    return true;
}

bool PrefsDatabase::write(std::span<const Row> rows) {
    sqlite3* db = db_.get();
    if (!writable() || !statements_.upsert) {
        endWrite();
        return false;
    }
    // A single row outside beginWrite() is its own transaction without a BEGIN: the cheapest
    // commit SQLite has. Several take the lock once, before any row is written.
    if (sqlite3_get_autocommit(db) && rows.size() > 1 && !beginWrite()) return false;
    bool ok = std::all_of(rows.begin(), rows.end(), [this](const Row& row) { return upsert(row.first, *row.second); });
    if (!sqlite3_get_autocommit(db)) ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) {
        // Keeps the first failure's message for error(); SQLite may have rolled back already.
        const std::string reason = lastError_.empty() ? sqlite3_errmsg(db) : lastError_;
        if (lastError_.empty()) lockedElsewhere_ = (sqlite3_errcode(db) & 0xff) == SQLITE_BUSY;
        endWrite();
        lastError_ = reason;
        return false;
    }
    lockedElsewhere_ = false;
    checkpointer_->noteCommit();
    return true;
}

bool PrefsDatabase::upsert(std::string_view key, const PrefValue& value) {
    sqlite3_stmt* s = statements_.upsert.get();
    // Only values the game set are written: a broken row stays as the file holds it.
    if (!s || std::holds_alternative<BrokenPref>(value)) return false;
    lastError_.clear();
    // An empty view may carry a null pointer, which SQLite would bind as NULL instead of "".
    auto bindText = [s](int index, std::string_view text) {
        if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return SQLITE_TOOBIG;
        return sqlite3_bind_text(s, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                                 SQLITE_STATIC);
    };
    int bound = bindText(1, key);
    if (bound == SQLITE_OK) bound = bindText(2, prefTypeName(value));
    if (bound != SQLITE_OK) return false;
    if (const auto* i = std::get_if<std::int32_t>(&value))
        bound = sqlite3_bind_int(s, 3, *i);
    else if (const auto* f = std::get_if<float>(&value))
        bound = sqlite3_bind_double(s, 3, *f);
    else
        bound = bindText(3, std::get<std::string>(value));
    if (bound != SQLITE_OK) return false;
    const int rc = sqlite3_step(s);
    sqlite3_reset(s);
    return rc == SQLITE_DONE;
}

std::string PrefsDatabase::error() const {
    if (!writable()) return "the file is open read-only";
    return lastError_.empty() ? sqlite3_errmsg(db_.get()) : lastError_;
}

std::int64_t PrefsDatabase::changes() const { return sqlite3_total_changes64(db_.get()); }

} // namespace nj

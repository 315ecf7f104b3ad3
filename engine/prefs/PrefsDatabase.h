// The preference store's file: a SQLite database with one table of (key, type, value), kept in
// WAL mode. Every call to write() is one transaction, committed before it returns: one value, or
// several that must land together.
//
// Opening checks the file before anything is written to it. Only real damage sets a file aside:
// SQLite answering that it is corrupt or not a database, a failed quick check, or a table of our
// name that is not ours. Such a file is renamed (FILE.corrupt-<UTC time>, with its -wal beside it
// as FILE.corrupt-<UTC time>-wal so the pair still opens), a warning is logged, and a fresh
// database is made in its place. Damage is confirmed by a second look before anything moves, so
// a file another process is creating at that moment is never taken for damaged.
//
// Everything else leaves the files as they are. Contention (another process creating the file or
// holding its lock) is waited out. A file that can be read but not written (a read-only
// directory or mount, a side file that cannot be opened) is opened read-only, in one log line,
// and its values are served; writes then fail, and the store retries them over reopen().
//
// The file may be deleted or replaced under a running game (a clean-up, a backup restored, a sync
// tool). moved() tells, for one stat of the path; abandon() then lets go of the old file without
// copying its log into anything and takes its -wal and -shm away from the path when they are
// still its own, so the database next opened there never replays the old file's log into itself.
//
// A write-ahead log damaged in its middle, which SQLite's recovery would silently cut short, is
// reported in one log line (transactions recovered and lost) and a copy is kept beside the store
// as FILE-wal.damaged-<UTC time>.
#pragma once

#include "engine/prefs/PrefValue.h"
#include "engine/prefs/SqliteHandles.h"
#include "engine/prefs/WalCheckpointer.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace nj {

class PrefsDatabase {
public:
    /// The statements a connection keeps prepared: reading every row, writing one, and asking
    /// whether another connection has committed.
    struct Statements {
        SqliteStatement select; ///< null while the file has no table
        SqliteStatement upsert;
        SqliteStatement dataVersion;
    };
    struct Opened; ///< a connection as opening leaves it

    /// Opens or creates `file` and reads every stored value into `values`. Returns nullptr, after
    /// logging why, when no file can be used; `values` is then left empty.
    static std::unique_ptr<PrefsDatabase> open(const std::filesystem::path& file, PrefMap& values);
    /// Opens `file` for writing without reading it or moving anything: for a store that open()
    /// gave read-only, once the reason may have gone. nullptr while it still cannot be written.
    /// Waits for another process's lock for up to `lockWait` (0: fails at once if it is held).
    static std::unique_ptr<PrefsDatabase> reopen(const std::filesystem::path& file, std::chrono::milliseconds lockWait);

    PrefsDatabase(Opened opened, const std::filesystem::path& file, bool writable, bool complete = true);
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    /// False for a file opened read-only: every write() fails, and reopen() is the way back.
    bool writable() const { return checkpointer_.has_value(); }
    /// False when the values read may miss commits: a file read without the write-ahead log that
    /// lies beside it. Writing this run's changes into such a file later could put older values
    /// over newer ones, so they stay in memory.
    bool complete() const { return complete_; }
    using Row = std::pair<std::string_view, const PrefValue*>;

    /// How long a write waits for another process's lock before it fails (SQLite's busy timeout).
    void setLockWait(std::chrono::milliseconds wait);
    /// True when the file at the path is no longer the one this connection has open: deleted, or
    /// another file moved or copied into its place.
    bool moved() const;
    /// Before this object goes, when the file has moved: nothing more reaches the old file's log,
    /// and closing copies none of it back; its log and index leave the path if they are its own.
    void abandon();

    /// Takes the file's write lock (waiting out another process's) for a read-modify-write: what
    /// reloadIfChanged() reads from now until the next write() or endWrite() is what the commit
    /// builds on. False when the lock cannot be had (read-only, or held too long); error() says why.
    bool beginWrite();
    /// Lets go of the lock beginWrite() took, writing nothing; does nothing when none is held.
    void endWrite();
    /// When another connection has committed since this one last read (or it never read), reads
    /// every stored value into `values` and returns true; otherwise leaves them as they are. One
    /// prepared statement when nothing changed: cheap enough for every frame.
    bool reloadIfChanged(PrefMap& values);
    /// Stores every row in one transaction (the one beginWrite() opened, if any): on return all
    /// of them are committed, or (false) none is.
    bool write(std::span<const Row> rows);
    /// SQLite's message for the last failed call.
    std::string error() const;
    /// Whether the last write failed for another connection's lock (it may go on a retry).
    bool lockedElsewhere() const { return lockedElsewhere_; }
    /// Rows this connection has inserted or updated since it opened.
    std::int64_t changes() const;

private:
    /// Runs the upsert for one row inside whatever transaction is open.
    bool upsert(std::string_view key, const PrefValue& value);

    /// A file's identity, to tell this connection's -wal and -shm from a newer file's.
    struct FileId {
        std::uintmax_t device = 0, inode = 0;
        bool operator==(const FileId&) const = default;
    };
    static std::optional<FileId> idOf(const std::filesystem::path& path);

    std::filesystem::path file_;
    std::optional<FileId> walId_, shmId_; ///< the side files as this connection found them open
    SqliteConnection db_;
    Statements statements_; // after db_: finalised before the connection closes
    bool complete_;
    std::int64_t seenVersion_;  ///< the data version the values were last read at; -1 never
    bool reloadFailed_ = false; ///< the last reload could not read the file (said once)
    std::string lastError_;     ///< a failed group's first message, which its rollback would overwrite
    bool lockedElsewhere_ = false;
    std::optional<WalCheckpointer> checkpointer_; // after db_: its thread stops before this connection closes
};

} // namespace nj

// The preference store: everything the game remembers between launches, as keys holding a 32-bit
// integer, a 32-bit float or a string. Keys are case-sensitive.
//
// Reads are answered from memory and allocate nothing for the lookup. A write changes memory at
// once and, only when the value or its type changed, goes to the store file and is committed
// before the call returns, so a crash of the game loses nothing a write call acknowledged. That
// makes frame-rate reads and unchanged writes nearly free, and a changed write one small
// transaction.
//
// Other processes may change the file meanwhile (`needlejump prefs set` beside a running game).
// noticeOtherCommits(), called once a frame by the main loop, re-reads the file when another
// connection has committed, so a read sees their values from the next frame on. Within a frame
// nothing the game shows depends on the difference, except a read-modify-write (a win's balance,
// a purchase, a claim): that belongs in a Transaction, which takes the file's write lock when it
// begins and re-reads what changed, so its reads are the newest values and no commit of another
// process lands between them and its writes.
//
// Writes that belong together (a purchase takes the coins and stores the truck) are made inside a
// Transaction. They change memory at once, so reads inside see them, and reach the file together,
// in one commit, when the outermost Transaction ends: a crash leaves all of them or none, and a
// Transaction that has ended is acknowledged like a single write. A failed commit keeps the whole
// group in memory and retries it as one.
//
// A read of a key that is absent, or that holds another type than the one asked for, returns the
// read's default. A row of the file whose value does not fit its type is present but broken (see
// BrokenPref): hasKey() is true and every typed read gives its default. The store reports no
// errors to its callers: a file that cannot be opened or
// written is logged, and the store carries on from memory. A file that can be read but not written
// (see PrefsDatabase) serves its values; changes stay in memory and are retried, at most every
// reopenInterval and once more when the store closes. The first write that does not reach the file
// raises the not-saving notice, once, so the player can be told. Use from one thread (the main
// loop).
//
// Another process holding the file's lock (a backup, sqlite3 open in a shell) is waited out for
// lockWait at most; the game's main loop sets none, so a frame never waits: a write that meets
// the lock stays in memory, and noticeOtherCommits() tries again every retryInterval until all
// are saved. Such a lock is logged, with the not-saving notice, only once it has lasted
// lockNoticeAfter: `prefs set` beside the game holds it for a moment.
//
// The file deleted or replaced under the game is noticed by noticeOtherCommits() and before a
// Transaction: said once in the log, the old file is let go without its log touching the new
// one, and everything the store holds is written to the file now at the path (made afresh when
// there is none), over what that file holds under the same keys.
//
// With the game's key rules (PrefKeyRule), a row stored under another type word than its key's
// but holding a well-formed number of it (string "5000" or float 5000.0 for an int key) is read
// as that number and written back in its own type, in one log line naming the key; any other row
// of another type is kept as it is, and its key named in the log when it is read and again when
// a write replaces it.
#pragma once

#include "engine/prefs/PrefKeyRule.h"
#include "engine/prefs/PrefValue.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nj {

class PrefsDatabase;

class PreferenceStore {
public:
    /// The store file's name inside the data directory.
    static constexpr const char* fileName = "prefs.sqlite";
    /// A store that cannot write its file tries again no more often than this: reopening takes a
    /// file open and a few reads, too much for every frame of a dragged slider.
    static constexpr std::chrono::seconds reopenInterval{2};
    /// Writes that met another process's lock are tried again this often, once a frame at most.
    static constexpr std::chrono::milliseconds retryInterval{250};
    /// How long a write waits for another process's lock unless setLockWait() says otherwise.
    static constexpr std::chrono::milliseconds defaultLockWait{1000};
    /// Without a lock wait, another process's lock (a `prefs set` beside the game) is said in
    /// the log and raises the not-saving notice only once it has lasted this long.
    static constexpr std::chrono::seconds lockNoticeAfter{2};
    /// The last attempt, when the store closes, waits this long: no frame is left to retry in.
    static constexpr std::chrono::milliseconds closingLockWait{3000};

    /// Receives the one-line not-saving notice (what cannot be written, and why).
    using Notice = std::function<void(const std::string& message)>;

    /// A scope whose writes commit together when the outermost one ends; the outermost holds the
    /// file's write lock for its length and begins by reading what other processes committed, so
    /// keep it to the one call that reads and writes. Transactions nest: an inner one joins the
    /// outer. An exception leaving a Transaction's scope takes its writes
    /// back, in memory as well (reads see the values from before it), and nothing of them
    /// reaches the file: the action it guarded did not happen. Lives on the stack of one call.
    class Transaction {
    public:
        explicit Transaction(PreferenceStore& store);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

    private:
        PreferenceStore& store_;
        std::size_t undoMark_; ///< where this scope's writes begin in the store's undo list
        int uncaughtAtStart_;  ///< std::uncaught_exceptions() when the scope began
    };

    /// A store that keeps values for this run only (tests, tools).
    PreferenceStore();
    /// Opens or creates the store file and loads every value from it. A damaged file is moved
    /// aside and the store starts empty; see PrefsDatabase.
    /// `keyRules`: the types the game reads its keys as (see above); empty: none is known.
    explicit PreferenceStore(const std::filesystem::path& file, std::span<const PrefKeyRule> keyRules = {});
    /// Makes a last attempt at writes that failed earlier.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    std::int32_t getInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float getFloat(std::string_view key, float defaultValue) const;
    std::string getString(std::string_view key, std::string_view defaultValue = "") const;
    /// True when any value is stored under `key`, a broken one included.
    bool hasKey(std::string_view key) const;

    void setInt(std::string_view key, std::int32_t value);
    /// The same float means the same bits: writing -0.0 over 0.0 is a change, NaN over NaN is not.
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    /// How long a write waits for another process's lock before it stays in memory for a retry.
    void setLockWait(std::chrono::milliseconds wait);

    /// Re-reads the file when another process (or connection) has committed since it was last
    /// read; values this store has not yet managed to write keep theirs. One cheap query when
    /// nothing changed: the main loop calls it before each frame. Does nothing inside a Transaction.
    void noticeOtherCommits();

    /// Every key with its value, sorted by key (the prefs command line).
    std::vector<std::pair<std::string, PrefValue>> entries() const;
    /// True when the store has a file and every value written so far has reached it.
    bool saved() const;
    /// Rows written to the file since it was opened; 0 without a file. Lets tests see that an
    /// unchanged write stays in memory.
    std::int64_t databaseChanges() const;
    /// Routes the not-saving notice to `notice`: at once when it was raised already, else when it
    /// is. Without one the notice is only logged.
    void onNotSaving(Notice notice);

private:
    /// A key as it was before a write inside a transaction; nothing: it was absent.
    struct Undo {
        std::string key;
        std::optional<PrefValue> before;
    };

    template <typename T, typename V> void set(std::string_view key, const V& value);
    /// Writes `keys` (their values in memory) to the file in one commit, with any that failed before.
    void persist(const std::vector<std::string>& keys);
    void endTransaction(std::size_t undoMark, bool abandoned);
    bool saveUnsaved();
    bool writable() const;
    /// Opens the file for writing again when its reason may have gone; true once it can be written.
    bool reopen(bool now);
    void raiseNotice(const std::string& reason);
    /// Reads well-formed numbers stored under another type as their key's type (see above) and
    /// logs each broken or mistyped value that `before` did not hold already.
    void reviewStoredValues(const PrefMap& before);
    /// When the file has been deleted or replaced: lets it go and writes everything to the file
    /// now at the path. True when it had moved.
    bool followMovedFile();
    /// Writes that failed, again, at most every retryInterval.
    void retryUnsaved();
    void useDatabase(std::unique_ptr<PrefsDatabase> database);

    PrefMap values_;
    std::filesystem::path file_;
    std::unique_ptr<PrefsDatabase> database_;
    /// Whether writing this run's changes into the file later is safe: it was read whole, or was
    /// not there to be read.
    bool mayReopen_ = false;
    std::chrono::steady_clock::time_point lastReopen_{};
    std::chrono::steady_clock::time_point lastRetry_{};
    std::chrono::milliseconds lockWait_ = defaultLockWait;
    /// Since when writes have met another process's lock without a wait; empty when they do not.
    std::optional<std::chrono::steady_clock::time_point> lockedSince_;
    std::span<const PrefKeyRule> keyRules_;
    std::set<std::string> unsaved_; ///< keys whose value has yet to reach the file; go with the next write
    int openTransactions_ = 0;
    std::vector<Undo> undo_; ///< the open transactions' writes, oldest first
    std::string notice_;     ///< the not-saving notice once raised
    Notice noticeReceiver_;
};

} // namespace nj

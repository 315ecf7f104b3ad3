// Copies the preference store's write-ahead log back into the database file on a thread of its
// own, over its own connection. The game's connection runs with automatic checkpoints off,
// because a checkpoint inside a write copies pages and syncs the file, stalling that frame for
// milliseconds; here the same work happens beside the main loop.
//
// The thread wakes every checkInterval, or sooner once wakeAfterCommits commits are waiting, and
// when something was committed since its last round runs a passive checkpoint, which takes no lock the game's writes wait for. The
// writer starts the log over from its beginning once a checkpoint has caught up with it, so at
// frame rate the log stays small; writes back to back, faster than a checkpoint with its sync,
// make it grow until they pause (the last connection to close removes it).
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace nj {

class WalCheckpointer {
public:
    static constexpr std::chrono::milliseconds checkInterval{1000};
    /// Each round syncs what was written since the last one, and a write landing during a long
    /// sync can be held up by the file system: under a burst of writes, many small rounds keep
    /// each sync short.
    static constexpr int wakeAfterCommits = 128;

    /// Starts the thread for the database `file` (which must already exist in WAL mode).
    explicit WalCheckpointer(std::filesystem::path file);
    /// Stops and joins the thread; the last connection to close checkpoints what is left.
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    /// Called by the writer after each commit; cheap enough to call on every write.
    void noteCommit();
    /// The file has moved under the game: no more checkpoints, and none when the thread's
    /// connection closes (see PrefsDatabase::abandon).
    void abandon();

private:
    void run();

    std::filesystem::path file_;
    std::atomic<int> pending_{0};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    bool abandoned_ = false;
    std::thread thread_; // last: starts once everything above is ready
};

} // namespace nj

// Copies the preference store's write-ahead log back into the database file on a thread of its
// own, over its own connection. The game's connection runs with automatic checkpoints off,
// because a checkpoint inside a write copies pages and syncs the file, stalling that frame for
// milliseconds; here the same work happens beside the main loop.
//
// The thread wakes every checkInterval, or sooner once wakeAfterCommits commits are waiting,
// and runs a passive checkpoint: it never waits for, and never blocks, the game's writes.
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
    static constexpr std::chrono::milliseconds checkInterval{200};
    static constexpr int wakeAfterCommits = 256; ///< keeps the log to about 1 MB under a burst of writes

    /// Starts the thread for the database `file` (which must already exist in WAL mode).
    explicit WalCheckpointer(std::filesystem::path file);
    /// Stops and joins the thread; the last connection to close checkpoints what is left.
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    /// Called by the writer after each commit; cheap enough to call on every write.
    void noteCommit();

private:
    void run();

    std::filesystem::path file_;
    std::atomic<int> pending_{0};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_; // last: starts once everything above is ready
};

} // namespace nj

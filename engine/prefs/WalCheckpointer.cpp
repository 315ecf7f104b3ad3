#include "engine/prefs/WalCheckpointer.h"

#include "engine/core/Log.h"
#include "engine/prefs/SqliteHandles.h"

namespace nj {

WalCheckpointer::WalCheckpointer(std::filesystem::path file) : file_(std::move(file)), thread_([this] { run(); }) {}

WalCheckpointer::~WalCheckpointer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void WalCheckpointer::noteCommit() {
    // A wake-up lost to a race only delays the round to the next interval.
    if (pending_.fetch_add(1, std::memory_order_relaxed) + 1 == wakeAfterCommits) wake_.notify_one();
}

void WalCheckpointer::abandon() {
    std::lock_guard lock(mutex_);
    abandoned_ = true;
    stopping_ = true;
    wake_.notify_one();
}

void WalCheckpointer::run() {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file_.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    SqliteConnection db(raw);
    if (rc != SQLITE_OK) {
        Log::warn("Preferences: no background checkpoints for ", file_.string(), ": ", sqlite3_errstr(rc));
        return;
    }
    sqlite3_busy_timeout(db.get(), 100);
    // A connection learns that the file is in WAL mode on its first read; until then a
    // checkpoint on it does nothing.
    sqlite3_exec(db.get(), "PRAGMA journal_mode", nullptr, nullptr, nullptr);

    std::unique_lock lock(mutex_);
    while (!stopping_) {
        wake_.wait_for(lock, checkInterval,
                       [this] { return stopping_ || pending_.load(std::memory_order_relaxed) >= wakeAfterCommits; });
        if (stopping_ || pending_.exchange(0, std::memory_order_relaxed) == 0) continue;
        lock.unlock();
        // Busy (another process is checkpointing) is fine: the next round catches up.
        sqlite3_wal_checkpoint_v2(db.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        lock.lock();
    }
    if (abandoned_) sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

} // namespace nj

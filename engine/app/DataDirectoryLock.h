// DataDirectoryLock: one game at a time on a data directory. Two games writing one preference
// store would each keep their own copy of the values in memory and overwrite the other's
// progress, so the game holds an exclusive lock (flock) on the directory itself for its whole
// run, and a second game finds it held and stops. A lock on a file inside it would be lost with
// the file (a clean-up deleting it lets a second game in); the directory is what the game uses,
// and it cannot be deleted while it holds the store. The kernel lets the lock go when the
// process ends however it ends (a crash, SIGKILL), so a dead game never locks the next one out.
// `prefs` takes no lock: its writes go through SQLite's own locking beside a running game.
#pragma once

#include <filesystem>

namespace nj {

class DataDirectoryLock {
public:
    enum class State {
        Held,       ///< this process has the directory
        Taken,      ///< another process holds the lock: a game is running there
        Unavailable ///< the directory cannot be opened or locked: nothing to guard
    };

    explicit DataDirectoryLock(const std::filesystem::path& directory);
    ~DataDirectoryLock();
    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

    State state() const { return state_; }
    const std::filesystem::path& directory() const { return directory_; }

private:
    std::filesystem::path directory_;
    int fd_ = -1;
    State state_ = State::Unavailable;
};

} // namespace nj

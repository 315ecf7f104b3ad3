#include "engine/app/DataDirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace nj {

DataDirectoryLock::DataDirectoryLock(const std::filesystem::path& directory) : directory_(directory) {
    // Close-on-exec: a browser opened for an advert's link must not keep the directory locked.
    fd_ = ::open(directory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;
    int locked = -1;
    do locked = ::flock(fd_, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked == 0) {
        state_ = State::Held;
        return;
    }
    state_ = errno == EWOULDBLOCK ? State::Taken : State::Unavailable;
    ::close(fd_);
    fd_ = -1;
}

DataDirectoryLock::~DataDirectoryLock() {
    if (fd_ >= 0) ::close(fd_); // closing the last descriptor lets the lock go
}

} // namespace nj

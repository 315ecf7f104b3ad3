#include "engine/app/DataDirectoryLock.h"

#include "engine/core/Application.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace nj {

DataDirectoryLock::DataDirectoryLock(const std::filesystem::path& directory)
    : file_(directory / (Application::name().command + ".lock")) {
    // Close-on-exec: a browser opened for an advert's link must not keep the directory locked.
    fd_ = ::open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) fd_ = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC); // flock needs no write access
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

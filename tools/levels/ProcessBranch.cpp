/*
 * Forks the process and joins the two sides by a one-way pipe. After split() the copy must finish
 * through report(), and the original calls collect() once, which drains the pipe, closes it and
 * reaps the copy.
 */
#include "tools/levels/ProcessBranch.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace nj {

std::optional<ProcessBranch> ProcessBranch::split() {
    int fds[2];
    if (::pipe(fds) != 0) return std::nullopt;
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return std::nullopt;
    }
    if (pid == 0) {
        close(fds[0]);
        return ProcessBranch(0, fds[1]);
    }
    // Without this the original would hold a write end itself, and collect() would never see the
    // end of the text.
    close(fds[1]);
    return ProcessBranch(pid, fds[0]);
}

std::optional<std::string> ProcessBranch::collect() {
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fd_, buffer, sizeof buffer);
        if (n > 0)
            text.append(buffer, std::size_t(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    close(fd_);
    int status = 0;
    while (waitpid(copy_, &status, 0) < 0 && errno == EINTR) {}
    // Text already read is dropped if the copy was killed or left with a failure status.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return text;
}

void ProcessBranch::report(int pipe, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        // A write may take only part of the text, so the loop goes on from what was accepted.
        const ssize_t n = write(pipe, text.data() + written, text.size() - written);
        if (n > 0)
            written += std::size_t(n);
        else if (errno != EINTR)
            _exit(1);
    }
    _exit(0); // the original owns everything this copy holds
}

} // namespace nj

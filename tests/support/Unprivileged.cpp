/*
 * Runs a test body in a forked child that gives up root first, so file permissions bind it, and
 * brings its result string back through a pipe.
 */
#include "tests/support/Unprivileged.h"

#include <sys/wait.h>
#include <unistd.h>

namespace nj::test {

namespace {
constexpr uid_t nobody = 65534;
} // namespace

std::string runUnprivileged(const std::filesystem::path& scratch, const std::function<std::string()>& body) {
    if (::geteuid() == 0 && ::chown(scratch.c_str(), nobody, nobody) != 0) return "cannot hand the directory to nobody";
    int report[2];
    if (::pipe(report) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        std::string found;
        // The group goes first: once the user is no longer root, setgid would be refused.
        if (::geteuid() == 0 && (::setgid(nobody) != 0 || ::setuid(nobody) != 0)) found = "cannot give up root";
        if (found.empty()) found = body();
        if (::write(report[1], found.data(), found.size()) < 0) ::_exit(2);
        ::_exit(0);
    }
    ::close(report[1]);
    std::string found;
    char buffer[512];
    // Reads to the end before waiting for the child; a report larger than the pipe's buffer would
    // otherwise block both.
    for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;) found.append(buffer, std::size_t(n));
    ::close(report[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) found += " (the child ended abnormally)";
    return found;
}

} // namespace nj::test

/*
 * Starts a child process with its output on a pipe, gathers its lines and sends SIGKILL when the
 * planned moment comes. One loop does both the waiting and the reading: the deadline is either
 * known from the start or set when the awaited line is read, and it bounds each poll. After the
 * loop the pipe is drained, the child is reaped, and its wait status decides whether the kill
 * counts.
 */
#include "tools/crashtest/KilledRun.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

extern char** environ;

namespace nj {
namespace {

using Clock = std::chrono::steady_clock;

/// Reads what is there, splitting it into lines; false at end of file.
bool readLines(int fd, std::string& partial, std::vector<std::string>& lines) {
    // Does a single read, which blocks while the pipe is empty but still open for writing. An
    // unfinished line waits in `partial` for the next call: "ab\ncd" adds "ab" and keeps "cd". A
    // read error is treated like end of file.
    char buffer[8192];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) return false;
    partial.append(buffer, std::size_t(n));
    for (std::size_t end; (end = partial.find('\n')) != std::string::npos; partial.erase(0, end + 1))
        lines.push_back(partial.substr(0, end));
    return true;
}

} // namespace

KilledRun KilledRun::run(const std::vector<std::string>& args, const KillPlan& plan) {
    KilledRun result;
    int out[2];
    if (::pipe(out) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // posix_spawn wants writable `char*`, hence the copy. `argv` points into these strings, so
    // `words` must not change until the spawn is done.
    std::vector<std::string> words = args;
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    // Taken before the spawn, so the child's start-up counts in both the delay and the length.
    const auto start = Clock::now();
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    // The parent's write end is closed as well: while it stayed open, the pipe would never report
    // end of file and the draining below would hang.
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        result.exitStatus = 127;
        return result;
    }

    std::string partial;
    std::optional<Clock::time_point> killAt;
    if (!plan.afterLine) killAt = start + plan.delay;
    int seen = 0;
    bool open = true;
    while (open && !result.killed) {
        // With no deadline yet, poll waits until there is output or the pipe closes.
        int timeoutMs = -1;
        if (killAt) {
            const auto left = std::chrono::duration_cast<std::chrono::microseconds>(*killAt - Clock::now());
            if (left.count() <= 0) {
                ::kill(pid, SIGKILL);
                result.killed = true;
                break;
            }
            // poll counts in milliseconds: wait out the last one by sleeping.
            if (left < std::chrono::milliseconds(1)) {
                std::this_thread::sleep_for(left);
                continue;
            }
            // Rounded down so that poll does not overshoot: with 2700 µs left it waits 2 ms, and a
            // later pass sleeps the remainder.
            timeoutMs = int(left.count() / 1000);
        }
        pollfd p{out[0], POLLIN, 0};
        // A timeout or an interrupted poll only goes back to look at the clock again.
        if (::poll(&p, 1, timeoutMs) <= 0) continue;
        const std::size_t before = result.lines.size();
        open = readLines(out[0], partial, result.lines);
        if (!plan.afterLine || killAt) continue;
        for (std::size_t i = before; i < result.lines.size() && !killAt; ++i)
            if (result.lines[i].find(*plan.afterLine) != std::string::npos && ++seen == plan.occurrence)
                killAt = Clock::now() + plan.delay;
    }
    // Lines written before the kill may still be in the pipe. They are collected here but no
    // longer looked at for the trigger.
    while (readLines(out[0], partial, result.lines)) {}
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    result.length = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
    // A kill that came after the game had ended by itself does not count as one.
    if (result.killed && !(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) result.killed = false;
    // A death by signal is reported as shells do, 128 plus the signal: SIGSEGV, 11, gives 139.
    if (!result.killed) result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

} // namespace nj

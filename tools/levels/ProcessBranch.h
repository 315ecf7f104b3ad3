// ProcessBranch: a copy of this process split off at a chosen moment (fork), which carries on
// from exactly there, reports one text back through a pipe and ends. The level checker splits
// a run at each press frame, so the frames before a press are played once for all its presses.
// Split only while no other thread runs; the copy ends with report() and never returns.
#pragma once

#include <optional>
#include <string>

namespace nj {

class ProcessBranch {
public:
    /// The copy and the original both return from here; nothing when no copy could be made.
    static std::optional<ProcessBranch> split();
    bool inCopy() const { return copy_ == 0; }
    /// In the copy: where report() writes.
    int pipe() const { return fd_; }
    /// In the original: the copy's text, once it has ended; nothing when it died without one.
    std::optional<std::string> collect();
    /// In the copy: hands `text` to the original and ends this process at once.
    [[noreturn]] static void report(int pipe, const std::string& text);

private:
    ProcessBranch(int copy, int fd) : copy_(copy), fd_(fd) {}
    int copy_; ///< the copy's process id in the original, 0 in the copy
    int fd_;   ///< the pipe's read end in the original, its write end in the copy
};

} // namespace nj

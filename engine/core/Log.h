// The debug log: one line per call, to stderr and to the log file in the data directory.
//
// Usage:
//   Log::info("Splash: loading build index ", index);   // arguments are streamed, no separators
//   Log::error(file, ": ", path, ": unknown field");
// Lines are written whole and in order from any thread, each cut to lineLimit characters (the
// rest counted, "… (N more)"), so no single line can push the file past its rotation bound.
// Tests capture lines with LogCapture.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace nj {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    template <typename... Args> static void info(const Args&... args) { write(LogLevel::Info, join(args...)); }
    template <typename... Args> static void warn(const Args&... args) { write(LogLevel::Warning, join(args...)); }
    template <typename... Args> static void error(const Args&... args) { write(LogLevel::Error, join(args...)); }

    static void write(LogLevel level, std::string_view line);

    /// A log file past this size is kept as FILE.1 (one older file, replacing the last) and
    /// started afresh, so a game played every day for years does not fill a phone's storage.
    static constexpr std::uintmax_t fileLimit = 1 << 20; ///< bytes
    /// A line longer than this keeps its first lineLimit bytes and says how many more it had.
    static constexpr std::size_t lineLimit = 2000; ///< bytes

    /// `line` as it is written: itself when short enough, else cut at a character's start with
    /// "… (N more)", N the bytes cut.
    static std::string bounded(std::string_view line);

    /// Appends every later line to this file as well (created if missing). Empty path: stderr
    /// only; so is anything there but a regular file (a directory, a FIFO), said in one line.
    static void openFile(const std::filesystem::path& file, std::uintmax_t limit = fileLimit);
    static void closeFile();
    /// Whether lines go to stderr (on by default). The level checker plays thousands of levels
    /// and reads their lines through a sink instead.
    static void setStderr(bool on);

    using Sink = std::function<void(LogLevel, std::string_view)>;
    /// Adds a receiver of every line; returns an id for removeSink. Sinks run under the log's
    /// lock, so that removing one never races a line in flight: a sink must not log.
    static int addSink(Sink sink);
    static void removeSink(int id);

    template <typename... Args> static std::string join(const Args&... args) {
        std::ostringstream out;
        (out << ... << args);
        return out.str();
    }
};

/// Records the log lines written while it lives (tests: "the log says why").
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const;
    /// True when some line contains `text`.
    bool contains(std::string_view text) const;
    /// How many lines contain `text`.
    int count(std::string_view text) const;
    void clear();

private:
    int sinkId_;
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

} // namespace nj

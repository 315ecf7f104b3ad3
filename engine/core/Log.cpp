/*
 * Sends each line in turn to stderr, the open log file and the registered sinks. One shared state
 * behind one mutex holds all three, so lines from several threads do not mix. A running byte count
 * decides when the file is moved aside and begun again. LogCapture is a sink that copies lines
 * into a list with a lock of its own.
 */
#include "engine/core/Log.h"

#include "engine/core/FileSlot.h"

#include <cstdio>
#include <fstream>
#include <map>

namespace nj {
namespace {

struct LogState {
    std::mutex mutex;
    std::ofstream file;
    std::filesystem::path path;
    std::uintmax_t fileBytes = 0; ///< in the file now
    std::uintmax_t limit = Log::fileLimit;
    bool toStderr = true;
    int nextSink = 1;
    std::map<int, Log::Sink> sinks;
};

LogState& state() {
    // Built at the first call, so a line logged while other static objects are still being
    // constructed finds it ready.
    static LogState s;
    return s;
}

const char* prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
    }
    return "";
}

/// Moves a full file aside as FILE.1 and opens an empty one in its place.
void startNewFile(LogState& s) {
    s.file.close();
    std::error_code ec;
    std::filesystem::path older = s.path;
    older += ".1";
    // The error code keeps a failed rename from throwing out of a log call, and it picks the open
    // mode below.
    std::filesystem::rename(s.path, older, ec);
    // A file that could not be moved is cut instead: the log must not grow without end.
    s.file.open(s.path, ec ? std::ios::trunc : std::ios::app);
    s.fileBytes = 0;
}

} // namespace

std::string Log::bounded(std::string_view line) {
    if (line.size() <= lineLimit) return std::string(line);
    // A 2500-byte line whose byte 2000 is the last of a three-byte character begun at 1998 is cut
    // at 1998, and the note says 502 more.
    std::size_t cut = lineLimit;
    // Not inside a UTF-8 sequence: continuation bytes are 10xxxxxx.
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    return std::string(line.substr(0, cut)) + "\u2026 (" + std::to_string(line.size() - cut) + " more)";
}

void Log::write(LogLevel level, std::string_view whole) {
    // Only a long line is copied, and the copy must outlive the view taken of it below.
    const std::string kept = whole.size() > lineLimit ? bounded(whole) : std::string();
    const std::string_view line = kept.empty() ? whole : std::string_view(kept);
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.toStderr) std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(line.size()), line.data());
    if (s.file.is_open()) {
        const char* p = prefix(level);
        s.file << p << line << '\n';
        s.file.flush();
        s.fileBytes += std::char_traits<char>::length(p) + line.size() + 1;
        // Checked after the write, so no line is split between two files.
        if (s.fileBytes >= s.limit) startNewFile(s);
    }
    for (auto& [id, sink] : s.sinks) sink(level, line);
}

void Log::openFile(const std::filesystem::path& file, std::uintmax_t limit) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.file.close();
    s.path = file;
    s.limit = limit;
    if (file.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (fileSlot(file) == FileSlot::Other) {
        // Opening a FIFO for writing would wait for a reader for ever.
        if (s.toStderr)
            std::fprintf(stderr, "warning: log: %s is not a regular file: unreadable, logging to stderr only\n",
                         file.c_str());
        s.path.clear();
        return;
    }
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    // For a file that does not exist yet the call sets the error and returns the largest
    // uintmax_t, which would pass for a full log.
    s.fileBytes = ec ? 0 : size;
    s.file.open(file, std::ios::app);
    if (s.fileBytes >= s.limit) startNewFile(s);
}

void Log::setStderr(bool on) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.toStderr = on;
}

void Log::closeFile() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.file.close();
}

int Log::addSink(Sink sink) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    int id = s.nextSink++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::removeSink(int id) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

LogCapture::LogCapture()
    : sinkId_(Log::addSink([this](LogLevel, std::string_view line) {
          std::lock_guard lock(mutex_);
          lines_.emplace_back(line);
      })) {}

// Removal waits for the log's lock, so no call into this object is still running when its members
// are destroyed.
LogCapture::~LogCapture() { Log::removeSink(sinkId_); }

std::vector<std::string> LogCapture::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool LogCapture::contains(std::string_view text) const { return count(text) > 0; }

int LogCapture::count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    // A line counts once however often it holds the text.
    for (const auto& l : lines_)
        if (l.find(text) != std::string::npos) ++n;
    return n;
}

void LogCapture::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

} // namespace nj

/*
 * Each check returns an empty string for a usable path or one finished error line, and
 * commandLinePathProblem() chains them so that the first complaint skips the rest. The first look
 * at a path on disk goes through statusOf(), which keeps a missing path apart from a question that
 * failed. Text from the command line passes through oneLine() before it enters a message. Scene
 * names are judged by their spelling alone, without a look at the disk.
 */
#include "engine/app/CommandLinePaths.h"

#include "engine/app/OneLine.h"

#include <climits>
#include <system_error>

namespace nj {
namespace {

namespace fs = std::filesystem;

std::string named(const char* option, const fs::path& path) {
    return std::string(option) + " " + oneLine(path.string());
}

/// What `path` is, with the reason when the question itself fails (too long, not searchable).
fs::file_status statusOf(const fs::path& path, std::error_code& ec) {
    fs::file_status status = fs::status(path, ec);
    // fs::status() sets ec for a missing path too, though its result already says not_found; with
    // that cleared, an ec still set means a real failure to the callers.
    if (ec == std::errc::no_such_file_or_directory) ec.clear();
    return status;
}

std::string dataDirectoryProblem(const fs::path& dir, bool create) {
    std::error_code ec;
    fs::file_status status = statusOf(dir, ec);
    if (ec) return named("--data-dir", dir) + ": " + ec.message();
    if (!fs::exists(status) && !create) return named("--data-dir", dir) + ": " + noDataDirectory;
    if (!fs::exists(status)) {
        fs::create_directories(dir, ec);
        if (ec) return named("--data-dir", dir) + ": cannot be created: " + ec.message();
        // The status taken before the creation still says not found, so the directory check below
        // needs a fresh one.
        status = fs::status(dir, ec);
    }
    if (ec) return named("--data-dir", dir) + ": " + ec.message();
    if (!fs::is_directory(status)) return named("--data-dir", dir) + ": not a directory";
    return {};
}

std::string existingProblem(const char* option, const fs::path& path, bool directory) {
    std::error_code ec;
    const fs::file_status status = statusOf(path, ec);
    if (ec) return named(option, path) + ": " + ec.message();
    if (!fs::exists(status)) return named(option, path) + ": no such " + (directory ? "directory" : "file");
    if (directory && !fs::is_directory(status)) return named(option, path) + ": not a directory";
    if (!directory && !fs::is_regular_file(status)) return named(option, path) + ": not a file";
    return {};
}

std::string sceneProblem(const std::string& scene) {
    const fs::path name(scene);
    bool leaves = name.is_absolute();
    // Compares whole path parts: "a/../b" is refused although it ends up inside, while "a..b"
    // passes.
    for (const auto& part : name) leaves = leaves || part == "..";
    if (leaves) return "--scene " + oneLine(scene) + ": a scene name cannot leave the content directory";
    // Bytes of 0x80 and up, as in UTF-8 names, pass: as signed chars they would be negative and
    // count as below 0x20.
    for (char c : scene)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return "--scene " + oneLine(scene) + ": a scene name cannot hold control characters";
    // Its file is NAME.json: a name past the file system's limit names no file.
    if (name.filename().string().size() + 5 > NAME_MAX)
        return "--scene " + oneLine(scene) + ": too long for a file name";
    return {};
}

std::string screenshotProblem(const fs::path& file) {
    // The picture goes into a directory that is there: a mistyped path is not made into new folders.
    const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    std::error_code ec;
    const fs::file_status status = statusOf(dir, ec);
    if (ec) return named("--screenshot", file) + ": " + ec.message();
    if (!fs::is_directory(status)) return named("--screenshot", file) + ": no directory " + oneLine(dir.string());
    // A file that is not there yet passes, and so does an existing regular file; a directory in
    // its place is refused.
    if (fs::is_directory(statusOf(file, ec))) return named("--screenshot", file) + ": is a directory";
    return {};
}

} // namespace

std::string commandLinePathProblem(const AppOptions& o) {
    std::string problem;
    if (!o.content.empty()) problem = existingProblem("--content", o.content, true);
    if (problem.empty() && !o.script.empty()) problem = existingProblem("--script", o.script, false);
    if (problem.empty() && !o.scene.empty()) problem = sceneProblem(o.scene);
    if (problem.empty() && !o.screenshot.empty()) problem = screenshotProblem(o.screenshot);
    // Last: it is the one check that makes something.
    if (problem.empty() && !o.dataDir.empty()) problem = dataDirectoryProblem(o.dataDir, !o.prefsCommand);
    return problem;
}

} // namespace nj

/*
 * Picks the directory for the game's files and makes it on request. resolve() asks locate() for
 * the path, and locate() turns to the default only when none was chosen. An empty path handed up
 * through the helpers means that none could be named.
 */
#include "engine/core/DataDirectory.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace nj {
namespace fs = std::filesystem;

namespace {

fs::path homeDirectory() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    // No HOME (a service or a stripped environment): the account database knows it.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A return of 0 with a null `found` means the user has no entry, so both are tested. pw_dir
    // points into `buffer`; the returned path holds its own copy.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return {};
}

fs::path defaultDirectory() {
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / Application::name().command;
    fs::path home = homeDirectory();
    if (home.empty()) return {};
    return home / ".local" / "share" / Application::name().command;
}

} // namespace

fs::path DataDirectory::locate(const fs::path& chosen) { return chosen.empty() ? defaultDirectory() : chosen; }

fs::path DataDirectory::resolve(const fs::path& chosen) {
    fs::path dir = locate(chosen);
    if (dir.empty()) {
        Log::warn("Data directory: no home directory; settings are kept for this run only");
        return {};
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    std::error_code statusEc;
    // What stands there decides, not `ec`; the creation error is only preferred for the message.
    if (!fs::is_directory(dir, statusEc)) {
        Log::warn("Data directory: cannot create ", dir.string(), ": ", (ec ? ec : statusEc).message(),
                  "; settings are kept for this run only");
        return {};
    }
    return dir;
}

} // namespace nj

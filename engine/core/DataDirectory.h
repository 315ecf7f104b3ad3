// Where the game keeps what it writes between launches (the preference store, the log): the
// player's XDG data directory, or a directory named on the command line (--data-dir DIR).
#pragma once

#include <filesystem>

namespace nj {

class DataDirectory {
public:
    /// `chosen` when it is not empty; otherwise $XDG_DATA_HOME/COMMAND when that variable holds
    /// an absolute path; otherwise ~/.local/share/COMMAND, COMMAND being the application's
    /// one-word name (Application.h). The directory and its parents are
    /// created. Returns an empty path, after a log line, when no directory can be found or made;
    /// the game then keeps its settings in memory for the run.
    static std::filesystem::path resolve(const std::filesystem::path& chosen = {});
    /// The directory resolve() would use, made or not; empty when there is none to name.
    static std::filesystem::path locate(const std::filesystem::path& chosen = {});
};

} // namespace nj

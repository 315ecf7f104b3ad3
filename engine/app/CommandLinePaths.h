// Checks the paths the command line names (data directory, content directory, script, scene,
// screenshot) before anything reads or writes them, so that a path that cannot be used ends the
// run at once with one clear line instead of an abort or a half-started game. The calls on these
// paths take the error-code form: a name too long, a directory that cannot be searched or a file
// where a directory belongs is an answer here, not an exception.
#pragma once

#include "engine/app/AppOptions.h"

#include <string>

namespace nj {

/// "" when every named path can be used; otherwise the one-line reason for the first that cannot.
/// Creates the data directory named by --data-dir (and its parents) when it is missing, except
/// for `prefs`, which reads and writes only a store a game has made.
constexpr const char* noDataDirectory = "no such directory (prefs makes none: no game has run there)";
std::string commandLinePathProblem(const AppOptions& options);

} // namespace nj

// `needlejump levels check [SCENE...] [--fps N] [--jobs N] [--coarse] [--fresh]`: the level checker on the
// command line. Prints a line per level and truck and the summary line on `out`, and returns the
// exit status: 0 when every level and truck passes, 1 when one fails or the check cannot run,
// 2 on a usage error (with a line on `err`).
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace nj {

int runLevelsCommand(const std::vector<std::string>& words, std::ostream& out, std::ostream& err);

} // namespace nj

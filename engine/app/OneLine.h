// Outside text (paths, names from the command line) made fit for one log or error line: control
// characters shown escaped, and text beyond `limit` characters cut in the middle with a count, so
// that a 4,000-character path still reads as its start and its end.
#pragma once

#include <string>
#include <string_view>

namespace nj {

std::string oneLine(std::string_view text, std::size_t limit = 160);

} // namespace nj

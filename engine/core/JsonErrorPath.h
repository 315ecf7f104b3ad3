// Where in a JSON text the parser gave up, as a field path in the scene reader's notation
// ("objects[0].components[1].fields.speed"), for errors the parser reports without one: a number
// too large for a double ("1e999") is refused while its value is read.
#pragma once

#include <string>

namespace nj {

/// The path of the value the parser stops at in `text`; "(top)" when it stops outside any
/// container, and "" when the text parses.
std::string jsonErrorPath(const std::string& text);

} // namespace nj

// The one layout of the game's JSON content, so that a designer's change shows in a diff as
// the lines it changed and nothing else.
//
// The text is read as written: keys stay in the order the designer wrote them and numbers keep
// their spelling (0.1 stays 0.1, 1.50 stays 1.50); only the white space is ours. A value goes
// on one line when it fits within `lineWidth` columns at its indentation; an object or a list
// of objects that does not fit is broken one member a line, and a list of plain values or
// vectors that does not fit is packed, as many a line as fit. The outermost object or list is always broken. Laying out
// the output again gives the same text.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace nj::contentformat {

constexpr int lineWidth = 120; ///< columns, as the C++ style's
constexpr int indentStep = 2;  ///< spaces a nesting level

/// A text that is not JSON; what() says where and why.
struct LayoutError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// `json` in the content layout, ending in a newline; throws LayoutError when it is not JSON.
std::string layOut(std::string_view json);

} // namespace nj::contentformat

/*
 * Names a value's type by its variant index; a BrokenPref's word points into the value.
 */
#include "engine/prefs/PrefValue.h"

namespace nj {

const char* prefTypeName(const PrefValue& value) {
    switch (value.index()) {
    case 0: return "int";
    case 1: return "float";
    case 2: return "string";
    default: return std::get<BrokenPref>(value).type.c_str();
    }
}

} // namespace nj

/*
 * Names a value's type by its position in the variant, so the order of PrefValue's alternatives
 * matters.
 */
#include "engine/prefs/PrefValue.h"

namespace nj {

const char* prefTypeName(const PrefValue& value) {
    switch (value.index()) {
    case 0: return "int";
    case 1: return "float";
    default: return "string";
    }
}

} // namespace nj

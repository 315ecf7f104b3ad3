/*
 * Finds both trees at each call, from the environment if set, otherwise from the compiled-in path.
 */
#include "tests/support/TestPaths.h"

namespace nj::test {

std::filesystem::path sourceDir() {
    const char* dir = std::getenv("NJ_SOURCE_DIR");
    return dir ? dir : NJ_TEST_SOURCE_DIR;
}

std::filesystem::path binaryDir() {
    const char* dir = std::getenv("NJ_BINARY_DIR");
    return dir ? dir : NJ_TEST_BINARY_DIR;
}

} // namespace nj::test

// Runs the game program of the build under test as a shell would, for whole-program tests.
#pragma once

#include "tests/support/TestPaths.h"

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace nj::test {

struct RunResult {
    int status = -1;    ///< the exit status; -1 when the program did not exit by itself
    std::string output; ///< stdout and stderr together
};

/// Runs `needlejump ARGS` and waits for its end.
inline RunResult runGame(const std::string& args) {
    const std::string cmd = (binaryDir() / "src/needlejump").string() + " " + args + " 2>&1";
    RunResult r;
    FILE* pipe = ::popen(cmd.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    while (std::fgets(buf.data(), buf.size(), pipe)) r.output += buf.data();
    const int raw = ::pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

} // namespace nj::test

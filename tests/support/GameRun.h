// Runs the built game program the way a tester at a shell does and collects what it printed.
#pragma once

#include "tests/support/TestPaths.h"

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace nj::test {

struct GameRun {
    int status = -1;    ///< exit status; -1 when it did not exit normally
    std::string output; ///< stdout and stderr together
};

/// `needlejump ARGS` from the build tree, to its end; `environment` ("NAME=value ...") is set for
/// that run alone.
inline GameRun runGame(const std::string& args, const std::string& environment = {}) {
    const std::string cmd = environment + " " + (binaryDir() / "src/needlejump").string() + " " + args + " 2>&1";
    GameRun r;
    FILE* pipe = ::popen(cmd.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    while (std::fgets(buf.data(), buf.size(), pipe)) r.output += buf.data();
    const int raw = ::pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

} // namespace nj::test

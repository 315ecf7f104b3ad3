// needlejump: the game. See `needlejump --help`.
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "src/GameKeyRules.h"

#include <iostream>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto options = nj::parseAppOptions(args, error);
    if (!options) {
        std::cerr << "needlejump: " << error << '\n';
        return 2;
    }
    return nj::runApp(*options, nj::gameKeyRules());
}

// needlejump: the game. See `needlejump --help`.
#include "engine/app/App.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/AllTypes.h"

#include <iostream>

int main(int argc, char** argv) {
    nj::Application::setName({"Needle Jump", "needlejump"});
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto options = nj::parseAppOptions(args, error);
    if (!options) {
        std::cerr << "needlejump: " << error << '\n';
        return 2;
    }
    nj::registerAllTypes();
    return nj::runApp(*options);
}

// needlejump: the game. See `needlejump --help`.
#include "engine/app/App.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "game/AllTypes.h"
#include "src/GameKeyRules.h"
#include "tools/levels/AutoplayPlayer.h"
#include "tools/levels/LevelsCommand.h"

#include <iostream>
#include <memory>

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
    if (options->levelsCommand) return nj::runLevelsCommand(*options->levelsCommand, std::cout, std::cerr);
    std::unique_ptr<nj::AutoplayPlayer> player;
    if (!options->autoplay.empty() || options->levels) {
        player = std::make_unique<nj::AutoplayPlayer>(nj::autoplayModeNamed(options->autoplay), options->levels,
                                                      nj::GameBindings{}, options->soak);
        player->buyTrucks(options->buyUnlocks);
    }
    const int status = nj::runApp(*options, nj::gameKeyRules(), player.get());
#ifdef __EMSCRIPTEN__
    // In a browser the page goes on calling the frame after main() returns: the player plays
    // along for the rest of the page's life.
    static_cast<void>(player.release());
#endif
    return status;
}

// Every component type the program knows, and the game's sprite names, registered once at
// start-up: by src/main.cpp before the first scene loads, and by the test and benchmark programs
// that run game scenes. A scene can name a type only once its module's registerTypes() has run.
#pragma once

namespace nj {

void registerAllTypes();

} // namespace nj

// The game's pictures for the UI, drawn in code from signed-distance shapes (SpritePainter) so
// they stay crisp at any size: the coin (full colour) and white icons that an Image tints
// (gear, play, lock, close, check, plus, music, speaker, vibrate, gift, video, star, home, truck,
// back), soft "glow" and "rays" backdrops, the level buttons' open and closed tiles
// ("level-open", "level-closed") and the three themes' emblems ("theme-stadium",
// "theme-forest", "theme-canyon"). Registered by name at start-up, before the
// first scene loads (game/AllTypes.cpp); each is drawn on first use.
#pragma once

namespace nj::game {

void registerSprites();

} // namespace nj::game

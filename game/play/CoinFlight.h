// One frame of a coin's flight to its target, shared by the coins of a win (CoinsMove) and of
// the daily reward (CoinCollector): the coin closes 2 x the frame's duration (at most all) of
// the remaining distance, so it slows as it arrives and a frame of 0.5 s puts it on the target.
// A coin on the screen moves in canvas space, between the rectangles the UI lays out; a coin in
// the world moves between world positions.
#pragma once

namespace nj {

class SceneObject;

void flyCoinTowards(SceneObject& coin, const SceneObject& target);

} // namespace nj

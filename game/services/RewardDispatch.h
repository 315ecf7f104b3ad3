// Pays a watched rewarded video: AdsManager's rewarded-video handler calls this on the opened
// event with the reward type the requesting button stored. Types 1 to 5 each call one paying
// operation on the live instance of the garage, level play or the daily reward; any other type
// pays nothing. Runs on the main loop, inside the advert event handler.
#pragma once

namespace nj {

void DispatchReward(int typeOfReward);

} // namespace nj

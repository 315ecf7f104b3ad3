// For scene tests about something else than the daily reward: a store in which today's reward
// was claimed an hour before the scripted clock's time, so the reward panel stays closed and the
// garage is the screen the test sees (a fresh install opens the reward panel over it).
#pragma once

#include "engine/platform/FakeClock.h"
#include "engine/prefs/PreferenceStore.h"

#include <cstdio>

namespace nj::test {

inline void storeDailyRewardClaimedToday(PreferenceStore& store, const FakeClock& clock) {
    const LocalDateTime now = clock.now();
    const LocalDateTime claim = LocalDateTime::fromSeconds(now.toSeconds() - 3600);
    char time[16];
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", claim.hour, claim.minute, claim.second);
    store.setString("_timer", time);
    store.setInt("_date", claim.month * 1000000 + claim.day * 10000 + claim.year);
    store.setInt("DayCount", 1);
    store.setInt("Day1", 1);
}

} // namespace nj::test

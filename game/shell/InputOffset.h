// InputOffset: how late the player's presses land (a phone's touch and display lag), stored as
// "inputOffsetMs". The timing screen measures and stores it; level play judges a press against
// the needle as it stood that long before. Every reader and writer of the key goes through here:
// a stored value outside 0..250 ms is taken at its nearer end.
#pragma once

#include "engine/prefs/PrefKeyRule.h"

namespace nj::InputOffset {

constexpr int mostMs = 250; ///< the longest offset a press is judged by, ms

/// The key's rule for the prefs command line: an int from 0 to mostMs.
extern const PrefKeyRule keyRule;

/// The stored offset, ms, within 0..mostMs; 0 while nothing is stored.
int milliseconds();
/// The stored offset, seconds.
inline double seconds() { return milliseconds() / 1000.0; }
/// Stores `ms`, taken to 0..mostMs.
void store(int ms);

} // namespace nj::InputOffset

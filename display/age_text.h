// How long ago a game's log changed, in the words of the status row and the list of games:
// seconds below a minute, whole minutes after; from ten minutes on the game counts as stale.
#pragma once

#include <string>

// A log unchanged this long is stale: "no change for 14 min".
inline constexpr long long kStaleSeconds = 600;

// "12 s" below a minute, "3 min" (whole minutes) after. A negative age (a clock ahead of
// this one) counts as 0.
std::string AgeText(long long seconds);

// "updated 12 s ago", "updated 3 min ago", or "no change for 14 min" once stale.
std::string ChangeText(long long seconds);

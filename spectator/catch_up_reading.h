// What the catch-up view shows, read from the local copy of the log in one pass: the big
// plays so far, and the plays that arrived since the previous refresh.
#pragma once

#include <cstdint>
#include <string>

#include "pbp/catch_up.h"

namespace spectator {

// Reads the local copy. The latest plays are those that begin at byte `sinceOffset` or
// later (the copy's size at the previous refresh), and at least the last three.
CatchUpReading ReadCatchUp(const std::string& logName, std::int64_t sinceOffset);

}  // namespace spectator

// The big-play banner: a touchdown, field goal, interception or fumble gets a one-line
// banner across the middle of the field (row 10), in the attribute in effect, ended by a
// line end that leaves the cursor at column 0 of row 11.
#pragma once

#include <optional>

#include "pbp/big_play.h"

// Prints the banner of the big play. Returns false when it printed one, true when there
// is no big play (then nothing is printed and the cursor stays where it was).
bool ShowBigPlay(std::optional<BigPlay> bigPlay);

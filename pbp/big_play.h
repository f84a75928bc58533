// Big plays: a touchdown, field goal, interception or fumble in the play text gets a
// banner across the middle of the field (row 10), in the attribute in effect.
#pragma once

#include <string>

// Prints the banner of the first big play found. Returns false when it printed one,
// true when the text holds none (then nothing is printed).
bool ShowBigPlay(std::string playText);

// The down-and-distance panel, read from the play text and printed at the cursor in the
// current colour: "  Down", the ordinal, an empty line, "  Dist", the distance.
#pragma once

#include <string>

void DrawDownAndDistance(std::string playText);

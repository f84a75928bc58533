// The down-and-distance panel, printed at the cursor in the current colour below a
// leading line end: "  Down", the ordinal ("  1st" to "  4th") and an empty line when
// there is a down, "  Dist", then the distance ("  GOAL", or three blanks and the
// distance text as it was read).
#pragma once

#include "pbp/down_and_distance.h"

void DrawDownAndDistance(const DownAndDistance& downAndDistance);

// The down-and-distance panel in the field's left margin: "  Down", the ordinal ("  1st"
// to "  4th") and an empty line when there is a down, "  Dist", then the distance
// ("  GOAL", or three blanks and the distance text as it was read).
#pragma once

#include <string>
#include <vector>

#include "pbp/down_and_distance.h"

class Canvas;

// The panel's lines, top to bottom.
std::vector<std::string> PanelLines(const DownAndDistance& downAndDistance);

// Puts the panel's lines from row 12 on in white on green.
void PutDownAndDistance(Canvas& canvas, const DownAndDistance& downAndDistance);

// Prints the panel at the cursor in the current colour below a leading line end.
void DrawDownAndDistance(const DownAndDistance& downAndDistance);

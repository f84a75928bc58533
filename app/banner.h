// The frame at the top of the menu, the host screen and the scoreboard: the green title
// bar in row 0 and the field below it with the ball at the given spot. Leaves the cursor
// at column 0 of row 20 with the normal attribute.
#pragma once

#include <string>

inline constexpr const char* kProductName = "Gridcaster ";
inline constexpr const char* kVersionText = "v1.04     ";

void DrawBanner(int spot);

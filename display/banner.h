// The frame at the top of the menu, the host screen and the scoreboard: the green title
// row with the product name and version, and the field below it with the ball at the
// given spot. Expects the cursor at column 0 of row 0 of a cleared screen; leaves it at
// column 0 of row 20 with the normal attribute.
#pragma once

#include <string_view>

#include "display/version.h"

inline constexpr std::string_view kProductName = "Gridcaster ";

void DrawBanner(int spot);

// The frame at the top of the menu, the host screen and the scoreboard: the green title
// row with the product name and version, and the field below it with the ball at the
// given spot.
#pragma once

#include <string_view>

#include "display/version.h"

class Canvas;

inline constexpr std::string_view kProductName = "Gridcaster ";

// Puts the title row (row 0) and the field (rows 1 to 19) with the ball at the spot.
void PutBanner(Canvas& canvas, int spot);

// Draws the title row and the field over rows 0 to 19 of an 80-column screen; leaves the
// cursor at column 0 of row 20 with the normal attribute.
void DrawBanner(int spot);

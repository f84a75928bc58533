// The screen of a terminal smaller than 80x22: one short message in the terminal's normal
// colours, "Gridcaster needs a terminal of at least 80x22 (this one is 70x20).", wrapped
// at word boundaries and cut to the terminal's size, so that it never scrolls, even at 20x5.
#pragma once

#include <string>

#include "display/screen_size.h"

// The message for a terminal of this size.
std::string TooSmallText(ScreenSize size);

// Clears the screen and draws the message; the cursor is left after it.
void DrawTooSmallScreen(ScreenSize size);

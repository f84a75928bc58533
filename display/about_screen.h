// The About screen: product, version, where the server settings live, and how hosting and
// watching a game work, from the top of a cleared screen in the normal colours. Its ten
// rows and the pause prompt on the row below fit every terminal of 80x22 or more.
#pragma once

#include "display/screen_size.h"

// Clears the screen and draws the About text; the too-small message instead when the
// terminal is smaller than 80x22. The cursor waits at the start of the row below the text,
// where the pause prompt goes.
void DrawAboutScreen(ScreenSize size);

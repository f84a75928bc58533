// Whether the session draws in colours on the Windows console. NO_COLOR set (to anything)
// asks for none: every attribute is then the console's own colours, found at the start,
// except the one that must stand out (Emphasis, console.h: the ball marker and a list's
// highlight), which is those colours reversed, foreground and background swapped. The
// console's reverse-video flag would say the same, but not every console draws it.
#pragma once

#include "platform/win/windows_api.h"

namespace platform::win {

// Notes, for the run, whether colours are wanted and the console's own attribute.
void NoteColours(WORD consoleAttribute);

// True when NO_COLOR asked for no colours.
bool NoColours();

// The console attribute that draws the program's `attribute`.
WORD ShownAttribute(unsigned char attribute);

}  // namespace platform::win

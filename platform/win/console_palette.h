// The console's colour table for the session: the program's three attributes are drawn in
// shades that stand apart, and the table the console had is put back on every way out.
//
// Entry 2 (green, the field) becomes #005f00, entry 9 (bright blue, the ball marker)
// #87afff and entry 15 (bright white, the text on the field) #ffffff, the shades that a
// 256-colour terminal is given (escape_sequences.h): white text 8.0:1 and the marker 3.6:1
// against the field, where the console's default table gives 3.1:1 and 1.2:1.
#pragma once

namespace platform::win {

// Saves the colour table once and sets the program's shades. Nothing when standard output
// is no console or the table cannot be read.
void UseProgramPalette();

// Puts the saved table back (nothing when none was saved); may be called more than once.
void RestorePalette();

}  // namespace platform::win

// The console's colour table for the session: the entries of the shades that UseShades gave
// (platform/console.h: the screens' table, display/colour_roles.h) take their red, green
// and blue, and the table the console had is put back on every way out.
#pragma once

namespace platform::win {

// Saves the colour table once and sets the program's shades. Nothing when standard output
// is no console or the table cannot be read.
void UseProgramPalette();

// Puts the saved table back (nothing when none was saved); may be called more than once.
void RestorePalette();

}  // namespace platform::win

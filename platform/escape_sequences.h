// The terminal control sequences that the console layer writes, each named once.
//
// Plain text builders only; whether a sequence is written at all is the console's
// decision (nothing is written when standard output is not a terminal).
#pragma once

#include <span>
#include <string>

#include "platform/console.h"

namespace platform::escapes {

// Control Sequence Introducer: starts every sequence below.
inline constexpr const char* kCsi = "\x1b[";

// Select Graphic Rendition 0: back to the terminal's own default colours.
inline constexpr const char* kNormalColours = "\x1b[0m";

// Cursor to the top-left corner, then erase the whole display.
inline constexpr const char* kHomeAndErase = "\x1b[H\x1b[2J";

// Make the cursor visible (DEC private mode 25 set).
inline constexpr const char* kShowCursor = "\x1b[?25h";

// Autowrap (DEC private mode 7): on, text reaching the right margin goes on at the start
// of the next row (and scrolls the screen at the last row); off, it stays in the last
// column. The line editor turns it off so that an edited line never wraps or scrolls.
inline constexpr const char* kAutowrapOn = "\x1b[?7h";
inline constexpr const char* kAutowrapOff = "\x1b[?7l";

// Save and restore the cursor's position (DECSC and DECRC, ESC 7 and ESC 8).
inline constexpr const char* kSaveCursor =
    "\x1b"
    "7";
inline constexpr const char* kRestoreCursor =
    "\x1b"
    "8";

// Erase in Line 0: from the cursor to the end of its row.
inline constexpr const char* kEraseToEndOfLine = "\x1b[K";

// Synchronized update (DEC private mode 2026): the terminal holds back painting between
// begin and end, so a redraw appears at once. Terminals without it ignore both.
inline constexpr const char* kBeginSynchronizedUpdate = "\x1b[?2026h";
inline constexpr const char* kEndSynchronizedUpdate = "\x1b[?2026l";

// Cursor Position: CSI row ; column H, both counted from 1.
inline std::string CursorPosition(int column, int row) {
  return std::string(kCsi) + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
}

// Cursor Forward: CSI n C, `columns` to the right, stopping at the right margin.
inline std::string CursorForward(int columns) {
  return std::string(kCsi) + std::to_string(columns) + "C";
}

// The ANSI colour number (0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan,
// 7 white) of the three colour bits of a console attribute nibble (1 blue, 2 green, 4 red).
inline int AnsiColour(unsigned nibble) {
  return ((nibble & 1u) << 2) | (nibble & 2u) | ((nibble & 4u) >> 2);
}

// Select Graphic Rendition for a console attribute byte: foreground 30-37 (90-97 with the
// intensity bit), background 40-47 (100-107 with the intensity bit). The console's normal
// attribute 7 maps to the terminal's own default colours instead.
inline std::string Colours(unsigned char attribute) {
  if (attribute == 0x07) return kNormalColours;
  const unsigned fore = attribute & 0x0Fu;
  const unsigned back = (attribute >> 4) & 0x0Fu;
  const int foreCode = ((fore & 8u) ? 90 : 30) + AnsiColour(fore);
  const int backCode = ((back & 8u) ? 100 : 40) + AnsiColour(back);
  return std::string(kCsi) + std::to_string(foreCode) + ";" + std::to_string(backCode) + "m";
}

// The index in xterm's 256-colour palette of a console attribute nibble: its shade's, where
// `shades` has one for it, or else the nibble's own among the first 16 (ANSI colour, plus 8
// with the intensity bit).
inline int PaletteIndex256(unsigned nibble, std::span<const Shade> shades) {
  for (const Shade& shade : shades) {
    if (shade.colour == nibble) return shade.xterm256;
  }
  return AnsiColour(nibble) + ((nibble & 8u) ? 8 : 0);
}

// Select Graphic Rendition with 256-colour indexes: CSI 38;5;F;48;5;B m. The console's
// normal attribute 7 maps to the terminal's own default colours, as in Colours.
inline std::string Colours256(unsigned char attribute, std::span<const Shade> shades) {
  if (attribute == 0x07) return kNormalColours;
  const int fore = PaletteIndex256(attribute & 0x0Fu, shades);
  const int back = PaletteIndex256((attribute >> 4) & 0x0Fu, shades);
  return std::string(kCsi) + "38;5;" + std::to_string(fore) + ";48;5;" + std::to_string(back) + "m";
}

}  // namespace platform::escapes

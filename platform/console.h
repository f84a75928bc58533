// The console: coloured text, absolute cursor placement, clearing, and the keyboard.
//
// The program's screens are plain text for an 80-column console. Three text attributes
// are used (one byte each: low nibble foreground, high nibble background, each a sum of
// 1 blue, 2 green, 4 red, 8 intensity). Positions are 0-based (column, row) from the top
// left corner.
//
// Rules:
// - All text goes to std::cout. Attribute changes, cursor moves and clearing go into the
//   same stream, so their order with the text is kept. When standard output is not a
//   terminal they write nothing, unless escapes were forced on (tests).
// - Keys are read one at a time without echo or Enter. Ctrl-C during ReadKey is the key 3.
//   A function or arrow key gives two codes, 224 (or 0 for F1 to F10) first, as the Windows
//   console gives them; a lone Esc is 27; Enter is 13.
// - When the keyboard's input is closed (end of file, hang-up), ReadKey, PauseForKey and
//   ReadLine end the program with status 0 through EndProgram (terminal_session.h).
#pragma once

#include <string>

namespace platform {

// The three text attributes of the program.
inline constexpr unsigned char kAttributeFrame = 0x2F;   // bright white on green
inline constexpr unsigned char kAttributeMarker = 0x29;  // bright blue on green
inline constexpr unsigned char kAttributeNormal = 0x07;  // the console's normal colours

// Key codes that the program compares with.
inline constexpr int kKeyExtended = 224;  // first code of an arrow or function key
inline constexpr int kKeyFunction = 0;    // first code of F1 to F10
inline constexpr int kKeyEscape = 27;
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyCtrlC = 3;

// Text written afterwards takes the attribute, until the next change.
void SetTextAttribute(unsigned char attribute);

// The next text is written from (column, row).
void SetCursorPosition(int column, int row);

// Blanks the whole screen and homes the cursor.
void ClearScreen();

// Prints "Press any key to continue . . . " and waits for one key.
void PauseForKey();

// True when a keystroke is waiting; never waits.
bool KeyWaiting();

// The code of the next keystroke, waiting for one when none is there.
int ReadKey();

// Reads one line of typing in the terminal's line mode with echo (the user sees and can
// edit what they type) and returns it without its line end. Ends the program at end of
// input.
std::string ReadLine();

// One frame: everything written to std::cout between BeginFrame and EndFrame reaches
// the terminal in a single write, inside the terminal's synchronized-update mode, so a
// redraw never flickers. Frames do not nest.
void BeginFrame();
void EndFrame();

// Tests: write the escape sequences even when standard output is not a terminal.
void ForceEscapes(bool on);

}  // namespace platform

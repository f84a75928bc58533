// The console: coloured text, absolute cursor placement, clearing, and the keyboard.
//
// The program's screens are plain text for an 80-column console, in text attributes of one
// byte each (low nibble foreground, high nibble background, each a sum of 1 blue, 2 green,
// 4 red, 8 intensity) that the screens choose (display/colour_roles.h). Positions are
// 0-based (column, row) from the top left corner.
//
// Rules:
// - All text goes to std::cout. Attribute changes, cursor moves and clearing go into the
//   same stream, so their order with the text is kept. When standard output is not a
//   terminal they write nothing, unless escapes were forced on (tests).
// - Keys are read one at a time without echo or Enter. Ctrl-C during ReadKey is the key 3;
//   at any other time (polling with KeyWaiting, PauseForKey, ReadLine) it raises the
//   interrupt. A function or arrow key gives two codes, 224 (or 0 for F1 to F10) first, as
//   the Windows console gives them (up 72, down 80, left 75, right 77, home 71, end 79,
//   insert 82, delete 83, page up 73, page down 81; F1 to F10 are 59 to 68 after 0; F11
//   and F12 are 133 and 134 after 224); the second code waits for the next ReadKey, and
//   KeyWaiting is true meanwhile. Modifiers (Shift, Ctrl, Alt) do not change the codes.
// - A lone Esc is 27: an Esc byte with no sequence following within about 40 ms. Alt+x
//   (Esc then x) gives 27 and then x. A sequence of no known key is dropped whole.
// - Enter is 13, whether the terminal sends CR, LF or CR LF. Other bytes come as they are
//   (0 to 255); the program compares their low eight bits.
// - Ctrl-S and Ctrl-Q are keys like any other (19 and 17): the terminal's flow control is
//   off while the program runs. Ctrl-Z during ReadKey is the key 26; at any other time it
//   stops the program (the terminal is handed back first and taken again on continuing).
// - When the keyboard's input is closed (end of file, hang-up), the key reads (ReadKey,
//   PauseForKey, ReadLine, and on a POSIX terminal also KeyWaiting and WaitForKey, which
//   read a waiting byte ahead) end the program with status 0 through EndProgram
//   (terminal_session.h). While hang-ups are deferred (DeferHangUp) they note the hang-up
//   instead: KeyWaiting is false, ReadKey gives kKeyNone, PauseForKey returns and
//   WaitForKey returns at once. ReadLine ends the program all the same, since no line can
//   come.
// - When standard input is no terminal (a pipe in tests), keys and lines are read from the
//   bytes as they come; nothing about the terminal is changed.
// - The screen must be drawn again after the terminal's window changed size and after the
//   program was continued from a stop: TakeScreenChange says so once per change.
#pragma once

#include <functional>
#include <span>
#include <string>

namespace platform {

// The console's normal colours: the attribute that stands for the terminal's own.
inline constexpr unsigned char kAttributeNormal = 0x07;

// One of the 16 console colours (0 to 15: a sum of 1 blue, 2 green, 4 red, 8 intensity)
// drawn in a shade of the program's own, where the terminal can: its red, green and blue,
// and the same shade's index in xterm's 256-colour palette.
struct Shade {
  unsigned char colour;
  unsigned char red;
  unsigned char green;
  unsigned char blue;
  int xterm256;
};

// The shades to draw in, from the screens' table of colours (display/colour_roles.h); given
// once, before the terminal session starts, and kept (the table must outlive the run). A terminal with 256 colours is then given each
// shade's xterm index, a Windows console each shade in its colour table; colours without a
// shade, and all of them before this is called, are the terminal's own.
void UseShades(std::span<const Shade> shades);

// The shades given so far.
std::span<const Shade> Shades();

// The attribute that must stand out where no colours are wanted (NO_COLOR): text in it is
// drawn bold and reversed (on the Windows console in the console's own colours reversed),
// every other attribute in the terminal's own colours. Given once before the session, like the shades; none (the normal
// attribute) until then.
void UseEmphasis(unsigned char attribute);
unsigned char Emphasis();

// Key codes that the program compares with.
inline constexpr int kKeyExtended = 224;  // first code of an arrow or function key
inline constexpr int kKeyFunction = 0;    // first code of F1 to F10
inline constexpr int kKeyEscape = 27;
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyCtrlC = 3;
// Ctrl-Z read as a key: the program has been suspended (and continued, with the screen
// change raised) by the time the key read gives it; it is no key to answer.
inline constexpr int kKeyCtrlZ = 26;
// Ctrl-L read as a key: the screen change is raised (console.h's rules), so that whatever
// screen is showing is drawn again, all of it; it is no key to answer.
inline constexpr int kKeyCtrlL = 12;
// What the key reads give while a deferred hang-up is pending: no key at all.
inline constexpr int kKeyNone = -1;

// The size of the terminal's window in character cells.
struct TerminalSize {
  int columns;
  int rows;
};

// The window's size now (not the scrolling buffer's); 80x25 when standard output is no
// terminal or tells no size.
TerminalSize GetTerminalSize();

// True once after the window's size changed or the program was continued after a stop (the
// current screen must be drawn again), then false until the next change.
bool TakeScreenChange();

// Whether the terminal offers 256 colours, as its environment says: TERM ends in
// "256color", or COLORTERM is set. Where it does, the colours are drawn in the shades that
// UseShades gave.
bool TerminalHas256Colours();

// Text written afterwards takes the attribute, until the next change.
void SetTextAttribute(unsigned char attribute);

// The next text is written from (column, row).
void SetCursorPosition(int column, int row);

// Blanks the whole screen and homes the cursor (flushes std::cout).
void ClearScreen();

// The cursor, known to stand at (fromColumn, fromRow) and not waiting to wrap after the
// last column, goes to (column, row) by the shortest sequence there is: relative moves
// where they are shorter than placing it. On the Windows console it is placed.
void MoveCursor(int fromColumn, int fromRow, int column, int row);

// Blanks the cursor's row from the cursor to its end, in the normal colours (which must be
// in effect); the cursor stays.
void EraseToEndOfRow();

// True when cursor placement and colours reach the screen: standard output is a terminal
// (on Windows a console), or the escapes were forced on (tests).
bool CursorCanBePlaced();

// A number that changes whenever the screen may show something else than the program drew
// last: after ClearScreen, PauseForKey and ReadLine, a change of the window's size, a
// continue after a stop, Ctrl-L, and ForceEscapes. A drawing that is compared with the one
// before it (display/canvas.h) draws everything again when the number changed.
unsigned ScreenEpoch();

// True when the terminal shows UTF-8: on a POSIX terminal, when the locale's character set
// (LC_ALL, LC_CTYPE or LANG, the first one set) is UTF-8; on the Windows console while the
// session hands it characters, or when its output code page is UTF-8 (65001).
bool TerminalShowsUtf8();

// Prints "Press any key to continue . . . ", waits for one key (a two-code key counts once)
// and ends the line. Ctrl-C here raises the interrupt instead of being the key.
void PauseForKey();

// True when a keystroke is waiting; never waits.
bool KeyWaiting();

// What ended a WaitForKey.
enum class WaitResult { kKey, kTimeout, kScreenChanged };

// Waits, without using the processor, until a key is waiting (kKey: KeyWaiting is true),
// the screen must be drawn again (kScreenChanged: TakeScreenChange will say so; the change
// stays until it is taken, so WaitForKey reports it again until then), or `timeoutMillis`
// milliseconds have passed (kTimeout; a negative time-out waits without limit). A key and
// a change that are there already end the wait at once. With a deferred hang-up pending it
// returns kTimeout at once: the loop is expected to look at HangUpPending.
WaitResult WaitForKey(int timeoutMillis);

// WaitForKey for a screen that reads its next key with ReadKey (the main menu): while it
// waits, Ctrl-C is the key 3, as it is during ReadKey, instead of the interrupt.
WaitResult WaitForKeyToRead(int timeoutMillis);

// Drops the keys typed so far and not yet read, and the pending second code of a two-code
// key, so that typing meant for a screen that is gone is not taken as an answer to the
// next one. Redirected input (a file or a pipe) is a script of keys, not typing ahead: it
// is left as it is.
void DiscardTypeAhead();

// The code of the next keystroke, waiting for one when none is there. Flushes std::cout
// first, so a prompt is visible. kKeyNone while a deferred hang-up is pending.
int ReadKey();

// Reads one line of typing, shown as it is typed after the prompt, and returns it without
// its line end (CR or LF); lines longer than 4096 bytes are cut there. Flushes std::cout
// first. On a terminal the line is edited as the user expects: printable characters are
// inserted at the cursor; Left, Right, Home and End move it; Backspace and Delete remove a
// character; Ctrl-U empties the line; other keys (and their escape sequences, whole) are
// ignored; Enter ends the line and is not echoed: no line end is written, the cursor stays
// on the prompt's row (a line end there would scroll the screen when the prompt stands on
// the last row), and the caller draws what comes next. The line is drawn on the prompt's
// row without wrapping: what does not fit is cut at the right margin. On the Windows
// console the program edits the line the same way on the key reads, where Esc also empties
// it. Ctrl-C raises the interrupt. Ends the program when the input ends before a line
// began, or when Ctrl-D (on Windows Ctrl-Z) comes on an empty line; a last line without its
// line end is returned as it is. Esc on an empty line ends it as the line "\x1b".
// `redraw`, when given, is called on a POSIX terminal whenever the screen must be drawn
// again while the line is edited (a resize, a continue after Ctrl-Z): it draws the screen
// with the cursor after the prompt, and the line editor draws the line typed so far there.
std::string ReadLine(const std::function<void()>& redraw = {});

// One frame: everything written to std::cout between BeginFrame and EndFrame reaches
// the terminal in a single write, inside the terminal's synchronized-update mode, so a
// redraw never flickers. Frames do not nest: a BeginFrame inside a frame does nothing,
// and EndFrame outside one does nothing. EndProgram ends an open frame first.
void BeginFrame();
void EndFrame();

// Tests: write the escape sequences even when standard output is not a terminal.
void ForceEscapes(bool on);

}  // namespace platform

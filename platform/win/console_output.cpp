// Console output on Windows: text attributes, cursor placement and clearing through the
// console functions on the standard output handle (the program's own screen buffer while
// the session runs). The attributes are the console's own where no colours are wanted.
//
// The text itself goes through std::cout, so std::cout is flushed before every console
// call: what was written before the call reaches the console before the call acts. When
// standard output is not a console these calls do nothing and the text still goes out in
// order. Tests can have the same operations written into std::cout as the terminal
// control sequences that a virtual-terminal console understands (ForceEscapes).
#include <algorithm>
#include <atomic>
#include <iostream>

#include "platform/console.h"
#include "platform/escape_sequences.h"
#include "platform/win/console_characters.h"
#include "platform/win/console_colours.h"
#include "platform/win/console_handles.h"
#include "platform/win/console_window.h"
#include "platform/win/screen_buffer.h"

namespace platform {
namespace {

std::atomic<bool> escapesForced{false};

// The console screen buffer, with all text written so far already in it; null when
// standard output is not a console.
HANDLE FlushedConsole() {
  std::cout.flush();
  return win::ConsoleOutput();
}

}  // namespace

void SetTextAttribute(unsigned char attribute) {
  if (escapesForced) {
    std::cout << escapes::Colours(attribute);
  } else if (HANDLE console = FlushedConsole()) {
    SetConsoleTextAttribute(console, win::ShownAttribute(attribute));
  }
}

void SetCursorPosition(int column, int row) {
  if (escapesForced) {
    std::cout << escapes::CursorPosition(column, row);
  } else if (HANDLE console = FlushedConsole()) {
    COORD position{static_cast<SHORT>(column), static_cast<SHORT>(row)};
    SetConsoleCursorPosition(console, position);
  }
}

// Blanks the whole screen buffer in the current attribute, as the shell's "cls" does, and
// homes the cursor.
void ClearScreen() {
  win::NewScreenEpoch();
  if (escapesForced) {
    std::cout << escapes::kHomeAndErase << std::flush;
    return;
  }
  if (HANDLE console = FlushedConsole()) win::BlankBuffer(console);
}

void MoveCursor(int fromColumn, int fromRow, int column, int row) {
  if (escapesForced) {
    std::cout << escapes::CursorMove(fromColumn, fromRow, column, row);
  } else {
    SetCursorPosition(column, row);
  }
}

// The rest of the cursor's row of the screen buffer, blanked in the current attribute.
void EraseToEndOfRow() {
  if (escapesForced) {
    std::cout << escapes::kEraseToEndOfLine;
    return;
  }
  HANDLE console = FlushedConsole();
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (console == nullptr || !GetConsoleScreenBufferInfo(console, &info)) {
    return;
  }
  const DWORD cells = static_cast<DWORD>(std::max(0, info.dwSize.X - info.dwCursorPosition.X));
  DWORD written = 0;
  FillConsoleOutputCharacterA(console, ' ', cells, info.dwCursorPosition, &written);
  FillConsoleOutputAttribute(console, info.wAttributes, cells, info.dwCursorPosition, &written);
}

bool CursorCanBePlaced() { return escapesForced || win::ConsoleOutput() != nullptr; }

// UTF-8 reaches the console as the characters it is while the session hands them over
// (console_characters.h), a console whose output code page is UTF-8 in any case, and a
// file or a pipe as it is.
bool TerminalShowsUtf8() {
  return win::ConsoleGetsCharacters() || win::ConsoleOutput() == nullptr ||
         GetConsoleOutputCP() == CP_UTF8;
}

// The console functions act on the screen at once, so a frame is simply the text written
// so far, handed over in full at its end.
void BeginFrame() { std::cout.flush(); }

void EndFrame() { std::cout.flush(); }

void ForceEscapes(bool on) {
  escapesForced = on;
  win::NewScreenEpoch();  // the output goes somewhere else now
}

}  // namespace platform

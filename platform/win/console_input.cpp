// Keyboard input on Windows: the C runtime's console key functions on a console, and plain
// reads of standard input when it is redirected from a file or a pipe. Lines are read in
// line_input.cpp.
//
// The end of input ends the program with status 0 (EndProgram), so a closed input never
// turns into an endless stream of keys; while hang-ups are deferred it is noted instead.
#include <conio.h>

#include <csignal>
#include <cstdio>
#include <iostream>

#include "platform/console.h"
#include "platform/terminal_session.h"
#include "platform/win/console_handles.h"
#include "platform/win/console_window.h"
#include "platform/win/hang_up.h"
#include "platform/win/redirected_input.h"

namespace platform {
namespace {

inline constexpr char kPausePrompt[] = "Press any key to continue . . . ";

// Scan codes of the navigation keys (Home, Up, Page Up, Left, Right, End, Down, Page Down,
// Insert, Delete), which the console reports without a character.
constexpr WORD kNavigationScanCodes[] = {0x47, 0x48, 0x49, 0x4B, 0x4D,
                                         0x4F, 0x50, 0x51, 0x52, 0x53};
constexpr DWORD kPeekedRecords = 64;

bool IsNavigationKeyDown(const INPUT_RECORD& record) {
  if (record.EventType != KEY_EVENT || !record.Event.KeyEvent.bKeyDown ||
      record.Event.KeyEvent.uChar.AsciiChar != 0) {
    return false;
  }
  for (WORD code : kNavigationScanCodes) {
    if (record.Event.KeyEvent.wVirtualScanCode == code) {
      return true;
    }
  }
  return false;
}

// A navigation key among the waiting input events. The Windows runtime's _kbhit counts
// these keys itself; some runtimes (Wine's) count only keys with a character, though
// _getch gives the navigation keys' two codes.
bool NavigationKeyWaiting(HANDLE console) {
  INPUT_RECORD records[kPeekedRecords];
  DWORD count = 0;
  if (!PeekConsoleInputA(console, records, kPeekedRecords, &count)) {
    return false;
  }
  for (DWORD i = 0; i < count; ++i) {
    if (IsNavigationKeyDown(records[i])) {
      return true;
    }
  }
  return false;
}

// The next key's code, or EOF at the end of input.
int NextKey() {
  if (win::ConsoleInput() != nullptr) {
    return _getch();
  }
  int key = 0;
  return win::ReadRedirectedKey(key) ? key : EOF;
}

}  // namespace

bool KeyWaiting() {
  if (HangUpPending()) {
    return false;
  }
  if (HANDLE console = win::ConsoleInput()) {
    return _kbhit() != 0 || NavigationKeyWaiting(console);
  }
  return win::RedirectedInputWaiting();
}

int ReadKey() {
  std::cout.flush();
  if (HangUpPending()) {
    return kKeyNone;
  }
  const int key = NextKey();
  if (key == kKeyCtrlL) {
    win::RaiseScreenChange();  // the screen is drawn again, all of it
  }
  if (key != EOF) {
    return key;
  }
  win::MeetEndOfInput();
  return kKeyNone;
}

// Like the shell's "pause": the prompt, one keystroke (both codes of an arrow or function
// key), then the line end that the shell echoes. Ctrl-C at the pause is the interrupt,
// as it is for the shell, not a key.
void PauseForKey() {
  win::NewScreenEpoch();
  std::cout << kPausePrompt << std::flush;
  const int key = ReadKey();
  if (key == kKeyCtrlC && win::ConsoleInput() != nullptr) {
    std::raise(SIGINT);
  }
  if ((key == kKeyExtended || key == kKeyFunction) && KeyWaiting()) {
    ReadKey();
  }
  std::cout << std::endl;
}

// The console's queued input, and a second code that the runtime holds back, are
// dropped; redirected input is a script of keys, not typing ahead, and stays as it is.
void DiscardTypeAhead() {
  HANDLE console = win::ConsoleInput();
  if (console == nullptr) {
    return;
  }
  FlushConsoleInputBuffer(console);
  while (_kbhit() != 0) {
    _getch();
  }
}

}  // namespace platform

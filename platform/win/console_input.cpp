// Keyboard input on Windows: the C runtime's console key functions on a console, and plain
// reads of standard input when it is redirected from a file or a pipe.
//
// The end of input ends the program with status 0 (EndProgram), so a closed input never
// turns into an endless stream of keys.
#include <conio.h>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>

#include "platform/console.h"
#include "platform/terminal_session.h"
#include "platform/win/console_handles.h"

namespace platform {
namespace {

inline constexpr char kPausePrompt[] = "Press any key to continue . . . ";
// A line that starts with Ctrl-Z is the console's way of typing the end of input.
inline constexpr char kConsoleEndOfInput = '\x1a';
inline constexpr char kCarriageReturn = '\r';
inline constexpr char kLineFeed = '\n';

// A byte of redirected input read too far: the one after a carriage return.
int readAhead = EOF;

// One byte of standard input; false at its end or when there is none.
bool ReadInputByte(char& byte) {
  if (readAhead != EOF) {
    byte = static_cast<char>(readAhead);
    readAhead = EOF;
    return true;
  }
  HANDLE input = win::StandardInput();
  DWORD count = 0;
  return input != nullptr && ReadFile(input, &byte, 1, &count, nullptr) && count == 1;
}

// Whether a read of redirected input would return at once. A file (or the null device)
// always answers, with data or with its end; a pipe answers when it holds data or has
// been closed.
bool RedirectedInputWaiting() {
  if (readAhead != EOF) {
    return true;
  }
  HANDLE input = win::StandardInput();
  if (input == nullptr || GetFileType(input) != FILE_TYPE_PIPE) {
    return true;
  }
  DWORD available = 0;
  if (!PeekNamedPipe(input, nullptr, 0, nullptr, &available, nullptr)) {
    return true;  // the writer is gone: the next read meets the end of input
  }
  return available > 0;
}

// A key from redirected input: a line end (CR, LF or CR LF) is one Enter, every other
// byte is its own key. False at the end of input.
bool ReadRedirectedKey(int& key) {
  char byte = 0;
  if (!ReadInputByte(byte)) {
    return false;
  }
  if (byte == kCarriageReturn) {
    char next = 0;
    if (RedirectedInputWaiting() && ReadInputByte(next) && next != kLineFeed) {
      readAhead = static_cast<unsigned char>(next);
    }
  }
  key = (byte == kCarriageReturn || byte == kLineFeed) ? kKeyEnter
                                                      : static_cast<unsigned char>(byte);
  return true;
}

// The bytes up to the next line end, without it; false when the input ended before any.
bool ReadLineBytes(std::string& line) {
  char byte = 0;
  bool any = false;
  while (ReadInputByte(byte)) {
    any = true;
    if (byte == kLineFeed) {
      break;
    }
    line += byte;
  }
  if (!line.empty() && line.back() == kCarriageReturn) {
    line.pop_back();
  }
  return any;
}

}  // namespace

bool KeyWaiting() {
  if (win::ConsoleInput() != nullptr) {
    return _kbhit() != 0;
  }
  return RedirectedInputWaiting();
}

int ReadKey() {
  std::cout.flush();
  if (win::ConsoleInput() != nullptr) {
    const int key = _getch();
    if (key == EOF) {
      EndProgram();
    }
    return key;
  }
  int key = 0;
  if (!ReadRedirectedKey(key)) {
    EndProgram();
  }
  return key;
}

// Like the shell's "pause": the prompt, one keystroke (both codes of an arrow or function
// key), then the line end that the shell echoes. Ctrl-C at the pause is the interrupt,
// as it is for the shell, not a key.
void PauseForKey() {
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

// The console reads the line in its line mode with echo, so the user sees and can edit
// what they type; the session's own mode comes back afterwards.
std::string ReadLine() {
  std::cout.flush();
  DWORD sessionMode = 0;
  HANDLE console = win::ConsoleInput();
  if (console != nullptr && !GetConsoleMode(console, &sessionMode)) {
    console = nullptr;
  }
  if (console != nullptr) {
    SetConsoleMode(console,
                   sessionMode | ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT);
  }
  std::string line;
  const bool gotLine = ReadLineBytes(line);
  if (console != nullptr) {
    SetConsoleMode(console, sessionMode);
  }
  if (!gotLine || (console != nullptr && !line.empty() && line[0] == kConsoleEndOfInput)) {
    EndProgram();
  }
  return line;
}

}  // namespace platform

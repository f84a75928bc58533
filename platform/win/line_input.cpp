// One line of typing on Windows. On the console the program edits the line itself on the
// key reads (line_editor.h) and draws it after the prompt with the console functions, so
// that Enter echoes nothing: the console's own line mode would write CR LF there, which
// scrolls the screen when the prompt stands on the last row. Redirected input is read as
// the bytes come.
#include <algorithm>
#include <csignal>
#include <iostream>
#include <functional>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/line_editor.h"
#include "platform/terminal_session.h"
#include "platform/win/console_handles.h"
#include "platform/win/console_window.h"
#include "platform/win/redirected_input.h"

namespace platform {
namespace {

// Longer lines are cut to this many bytes; the rest of the line is dropped.
constexpr std::size_t kLongestLine = 4096;
// Ctrl-Z on an empty line is the console's way of typing the end of input.
constexpr int kCtrlZ = 0x1A;
// Esc empties the line, as in the console's own line editing; the editor knows Ctrl-U.
constexpr int kCtrlU = 0x15;

// The edited line on the console: drawn from the cell where the prompt left the cursor,
// cut at the end of that row. The cells are written without moving the cursor, so nothing
// wraps or scrolls, even in the bottom-right corner.
class ConsoleLineView {
 public:
  ConsoleLineView() {
    std::cout.flush();
    CONSOLE_SCREEN_BUFFER_INFO info;
    console_ = win::ConsoleOutput();
    if (console_ != nullptr && GetConsoleScreenBufferInfo(console_, &info)) {
      start_ = info.dwCursorPosition;
      width_ = info.dwSize.X;
      attribute_ = info.wAttributes;
    } else {
      console_ = nullptr;
    }
  }

  void Draw(const LineEditor& editor) {
    if (console_ == nullptr) {
      return;
    }
    const DWORD room = static_cast<DWORD>(std::max(0, width_ - start_.X));
    const DWORD shown = static_cast<DWORD>(std::min<std::size_t>(editor.line().size(), room));
    DWORD written = 0;
    WriteConsoleOutputCharacterA(console_, editor.line().data(), shown, start_, &written);
    const COORD rest{static_cast<SHORT>(start_.X + shown), start_.Y};
    FillConsoleOutputCharacterA(console_, ' ', room - shown, rest, &written);
    FillConsoleOutputAttribute(console_, attribute_, room, start_, &written);
    const int last = std::max(0, width_ - 1);
    const int column = std::min<int>(start_.X + static_cast<int>(editor.cursor()), last);
    SetConsoleCursorPosition(console_, COORD{static_cast<SHORT>(column), start_.Y});
  }

 private:
  HANDLE console_ = nullptr;
  COORD start_{0, 0};
  int width_ = 0;
  WORD attribute_ = kAttributeNormal;
};

// The codes of the next key: one, or both of a two-code key.
std::vector<int> NextKeyCodes() {
  const int first = ReadKey();
  if ((first == kKeyExtended || first == kKeyFunction) && KeyWaiting()) {
    return {first, ReadKey()};
  }
  return {first};
}

// Keys until Enter. Returns false when the input ended, or Ctrl-Z came on an empty line.
bool EditConsoleLine(LineEditor& editor, bool& escaped) {
  ConsoleLineView view;
  for (;;) {
    std::vector<int> codes = NextKeyCodes();
    if (codes[0] == kKeyNone || (codes[0] == kCtrlZ && editor.line().empty())) {
      return false;
    }
    if (codes[0] == kKeyEnter) {
      return true;
    }
    if (codes[0] == kKeyCtrlC) {
      std::raise(SIGINT);  // the interrupt, as while the program polls the keyboard
      continue;
    }
    if (codes[0] == kKeyEscape && editor.line().empty()) {
      escaped = true;  // the line is "\x1b" (console.h)
      return true;
    }
    if (codes[0] == kKeyEscape) {
      codes[0] = kCtrlU;
    }
    if (editor.Apply(codes)) {
      view.Draw(editor);
    }
  }
}

}  // namespace

// The Windows console redraws nothing while a line is edited: `redraw` is not called.
std::string ReadLine(const std::function<void()>& /*redraw*/) {
  win::NewScreenEpoch();
  std::cout.flush();
  if (win::ConsoleInput() == nullptr) {
    std::string line;
    if (!win::ReadLineBytes(line, kLongestLine)) {
      EndProgram();
    }
    return line;
  }
  LineEditor editor(kLongestLine);
  bool escaped = false;
  if (!EditConsoleLine(editor, escaped)) {
    EndProgram();
  }
  return escaped ? std::string("\x1b") : editor.line();
}

}  // namespace platform

// One line of typing. On a terminal the program edits the line itself (line_editor.h) and
// draws it after the prompt; redirected input is read as the bytes come. Bytes are read
// straight from standard input, so nothing is held back in a buffer that the key reader
// would not see.
#include <algorithm>
#include <functional>
#include <iostream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "platform/console.h"
#include "platform/escape_sequences.h"
#include "platform/line_editor.h"
#include "platform/posix/fd_io.h"
#include "platform/posix/keyboard_state.h"
#include "platform/posix/output_mode.h"
#include "platform/posix/screen_change.h"
#include "platform/posix/terminal_modes.h"
#include "platform/posix/wake_up.h"
#include "platform/terminal_session.h"

namespace platform {
namespace {

// Longer lines are cut to this many bytes; the rest of the line is dropped.
constexpr std::size_t kLongestLine = 4096;
// Ctrl-D on an empty line is the end of input, as in the terminal's own line editing.
constexpr int kCtrlD = 0x04;

// Redirected input: the bytes up to the line end. Returns false when the input ended
// before any byte came.
bool ReadRedirectedLine(std::string& line) {
  bool gotAny = false;
  for (;;) {
    const int byte = posix::ReadByte(STDIN_FILENO);
    if (byte < 0) return gotAny;
    gotAny = true;
    if (byte == '\n') return true;
    if (byte != '\r' && line.size() < kLongestLine) line.push_back(static_cast<char>(byte));
  }
}

// The edited line on the screen. It is drawn from the cursor position where the prompt
// left it, saved at the start, with the terminal's autowrap off, so a line longer than the
// row is cut at the right margin and never wraps or scrolls the screen.
class LineView {
 public:
  LineView() : shown_(posix::EscapesOn()) {}

  // Inside the line mode, so that a stop and continue hand autowrap back and forth.
  void Start() {
    if (shown_) std::cout << escapes::kAutowrapOff << escapes::kSaveCursor << std::flush;
  }

  // The row is erased first: with autowrap off, the cursor stays on the last column after
  // writing there, and an erase after the text would take that character away. No more of
  // the line than a row holds is written, since the rest is cut at the margin anyway.
  void Draw(const LineEditor& editor) {
    if (!shown_) return;
    const std::size_t width = static_cast<std::size_t>(GetTerminalSize().columns);
    std::cout << escapes::kRestoreCursor << escapes::kEraseToEndOfLine
              << std::string_view(editor.line()).substr(0, width) << escapes::kRestoreCursor;
    if (editor.cursor() > 0) {
      std::cout << escapes::CursorForward(static_cast<int>(std::min(editor.cursor(), width)));
    }
    std::cout << std::flush;
  }

  // After the line mode has ended: autowrap on again. Enter writes no line end: on the
  // last row it would scroll the whole screen up, and the caller draws what comes next.
  void Finish() {
    if (shown_) std::cout << escapes::kAutowrapOn << std::flush;
  }

 private:
  bool shown_;
};

// Waits for the next key; meanwhile each change of the screen has it drawn again, and the
// line on it.
void WaitForKeyRedrawing(const LineEditor& editor, LineView& view,
                         const std::function<void()>& redraw) {
  for (;;) {
    if (TakeScreenChange()) {
      redraw();
      view.Start();
      view.Draw(editor);
    }
    if (posix::KeyCodesPending() || HangUpPending()) return;
    if (posix::WaitForInputOrWakeUp(-1) == posix::Readiness::kInput) return;
  }
}

// The keys of one line, edited until Enter, or Esc on an empty line (`escaped` then).
// Returns false when the input ended before any key came.
bool EditLine(LineEditor& editor, LineView& view, const std::function<void()>& redraw,
              bool& escaped) {
  posix::TemporaryInputMode lineMode(posix::InputMode::kLine);
  view.Start();
  bool gotAny = false;
  for (;;) {
    if (redraw) WaitForKeyRedrawing(editor, view, redraw);
    const std::vector<int> codes = posix::NextKeyCodes();
    if (codes[0] == posix::kEndOfInput) return gotAny;
    if (codes[0] == kCtrlD && editor.line().empty()) return false;
    if (codes[0] == kKeyEscape && editor.line().empty()) {
      escaped = true;
      return true;
    }
    gotAny = true;
    if (codes[0] == kKeyEnter) return true;
    if (editor.Apply(codes)) view.Draw(editor);
  }
}

std::string ReadTerminalLine(const std::function<void()>& redraw) {
  posix::DiscardSecondCode();
  LineEditor editor(kLongestLine);
  LineView view;
  bool escaped = false;
  const bool gotLine = EditLine(editor, view, redraw, escaped);
  view.Finish();
  if (!gotLine) EndProgram();
  return escaped ? std::string("\x1b") : editor.line();
}

}  // namespace

std::string ReadLine(const std::function<void()>& redraw) {
  posix::NewScreenEpoch();
  std::cout.flush();
  if (isatty(STDIN_FILENO) == 1) return ReadTerminalLine(redraw);
  posix::DiscardPendingKeys();
  std::string line;
  if (!ReadRedirectedLine(line)) EndProgram();
  return line;
}

}  // namespace platform

// The game-number prompt's line on a real terminal: the line the program gets and what the
// screen shows (through a terminal emulator) while and after it is typed.
#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/posix/line_editor.h"
#include "platform/terminal_session.h"
#include "support/screen.h"
#include "support/terminal_child.h"

namespace {

using testsupport::Screen;
using testsupport::TerminalChild;

constexpr char kPrompt[] = "Game: ";
constexpr int kPromptLength = 6;
constexpr int kRows = 30;

struct EditCase {
  std::string typed;  // ends with Enter
  std::string line;
};

// Reads lines after a prompt, one a row, and reports each as "[line]". Reports "ready"
// first: from then on typing is no longer echoed by the terminal itself.
[[noreturn]] void PromptForLines(FILE* report) {
  platform::StartTerminalSession();
  std::fprintf(report, "ready\n");
  for (;;) {
    std::cout << kPrompt << std::flush;
    std::fprintf(report, "[%s]\n", platform::ReadLine().c_str());
  }
}

TEST(LineInputTest, EditingKeysGiveTheLineThatTheScreenShows) {
  const EditCase cases[] = {
      {"12\x1b[D" "3\r", "132"},                        // insert at the cursor
      {"abc\x7f\x7f" "d\r", "ad"},                      // backspace
      {"1\x1b[5~\x1b[99~\x1bOP\x1b[A" "2\r", "12"},     // other keys ignored whole
      {"12345\x1b[H\x1b[3~\r", "2345"},                 // home, delete
      {"ab\x1b[H\x1b[F" "c\r", "abc"},                  // home, end
      {"junk\x15" "7\r", "7"},                          // Ctrl-U empties the line
      {"1\x1b[D\x1b[D\x7f\x1b[3~\x1b[3~" "0\r", "0"},  // nothing left of the start
      {"ab\x1b[C\x1b[C" "c\r", "abc"},                  // nothing right of the end
      {"x\ty\x01\x1b" "z\r", "xyz"},                    // control characters, a lone Esc
      {"\xc3\xa9" "5\r", "5"},                          // bytes beyond ASCII
      {"\x08" "9\x08" "8\r", "8"},                      // Ctrl-H is backspace too
      {"\r", ""},
  };
  TerminalChild child(PromptForLines, 80, kRows);
  ASSERT_EQ(child.NextReport(), "ready");
  Screen screen(kRows, 80);
  int row = 0;
  for (const EditCase& c : cases) {
    child.Type(c.typed);
    EXPECT_EQ(child.NextReport(), "[" + c.line + "]") << c.typed;
    ASSERT_TRUE(child.WaitForScreen(screen, [&](const Screen& s) {
      return s.CursorRow() == row + 1 && s.CursorColumn() == kPromptLength;
    })) << c.typed;
    EXPECT_EQ(screen.Text(0, row, kPromptLength + c.line.size() + 1), kPrompt + c.line + " ")
        << c.typed;
    ++row;
  }
}

// While the line is edited, the cursor stands where the next character goes.
TEST(LineInputTest, TheCursorStandsAtTheEditingPoint) {
  TerminalChild child(PromptForLines, 80, kRows);
  ASSERT_EQ(child.NextReport(), "ready");
  Screen screen(kRows, 80);
  child.Type("123\x1b[D\x1b[D");
  EXPECT_TRUE(child.WaitForScreen(screen, [](const Screen& s) {
    return s.TrimmedRow(0) == "Game: 123" && s.CursorColumn() == kPromptLength + 1;
  })) << screen.TrimmedRow(0) << " cursor " << screen.CursorColumn();
  child.Type("x");
  EXPECT_TRUE(child.WaitForScreen(screen, [](const Screen& s) {
    return s.TrimmedRow(0) == "Game: 1x23" && s.CursorColumn() == kPromptLength + 2;
  })) << screen.TrimmedRow(0) << " cursor " << screen.CursorColumn();
  child.Type("\r");
  EXPECT_EQ(child.NextReport(), "[1x23]");
}

// A line longer than the row is cut at the right margin on the screen, never wrapped: the
// screen does not scroll. The line itself is whole up to 4096 bytes.
TEST(LineInputTest, ALongLineNeitherWrapsNorScrollsAndIsCutAtItsLimit) {
  constexpr int kShortRows = 5;
  TerminalChild child(
      [](FILE* report) {
        platform::StartTerminalSession();
        std::fprintf(report, "ready\n");
        std::cout << "top row" << std::flush;
        platform::SetCursorPosition(0, kShortRows - 1);
        std::cout << kPrompt << std::flush;
        std::fprintf(report, "%zu\n", platform::ReadLine().size());
        std::fprintf(report, "%zu\n", platform::ReadLine().size());
      },
      80, kShortRows);
  ASSERT_EQ(child.NextReport(), "ready");
  Screen screen(kShortRows, 80);
  const std::string typed(100, 'x');
  child.Type(typed);
  EXPECT_TRUE(child.WaitForScreen(screen, [&](const Screen& s) {
    return s.Row(kShortRows - 1) == kPrompt + typed.substr(0, 80 - kPromptLength);
  })) << screen.Row(kShortRows - 1);
  EXPECT_EQ(screen.TrimmedRow(0), "top row");
  EXPECT_EQ(screen.TrimmedRow(kShortRows - 2), "");
  child.Type("\r");
  EXPECT_EQ(child.NextReport(), "100");
  for (int chunk = 0; chunk < 10; ++chunk) {
    child.Type(std::string(500, 'y'));
    screen.Feed(child.Output());  // the terminal takes the redraws as they come
  }
  child.Type("\r");
  EXPECT_EQ(child.NextReport(), "4096");
}

TEST(LineInputTest, CtrlDOrTheEndOfInputBeforeALineEndsTheProgram) {
  for (bool hangUp : {false, true}) {
    TerminalChild child([](FILE* report) {
      platform::StartTerminalSession();
      std::fprintf(report, "ready\n");
      platform::ReadLine();
      _exit(9);
    });
    ASSERT_EQ(child.NextReport(), "ready");
    ASSERT_TRUE(child.WaitForOutput("\x1b" "7"));
    if (hangUp) {
      child.HangUp();
    } else {
      child.Type("4\x7f\x04");
    }
    EXPECT_EQ(child.ExitStatus(), 0) << hangUp;
  }
}

struct EditorCase {
  std::vector<std::vector<int>> keys;
  std::string line;
  std::size_t cursor;
};

TEST(LineEditorTest, KeysChangeTheLineAndTheCursor) {
  const std::vector<int> left{224, 75}, right{224, 77}, home{224, 71}, end{224, 79};
  const std::vector<int> del{224, 83}, up{224, 72}, f1{0, 59};
  const EditorCase cases[] = {
      {{{'a'}, {'b'}, left, {'c'}}, "acb", 2},
      {{{'a'}, {'b'}, home, del, end}, "b", 1},
      {{{'a'}, up, f1, {27}, {13}, {200}}, "a", 1},
      {{{'a'}, {'b'}, {'c'}, left, {127}, right, right}, "ac", 2},
      {{{'a'}, {'b'}, {'c'}, {'d'}}, "abc", 3},  // the limit is 3
      {{{'a'}, {'b'}, {21}, {'c'}}, "c", 1},
  };
  for (const EditorCase& c : cases) {
    platform::posix::LineEditor editor(3);
    for (const std::vector<int>& key : c.keys) editor.Apply(key);
    EXPECT_EQ(editor.line(), c.line);
    EXPECT_EQ(editor.cursor(), c.cursor) << c.line;
  }
}

}  // namespace

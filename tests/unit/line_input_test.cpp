// The game-number prompt's line on a real terminal: the line the program gets and what the
// screen shows (through a terminal emulator) while and after it is typed.
#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "platform/console.h"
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

// Reads lines after a prompt, one a row (Enter writes no line end: the prompt is placed
// on its row), and reports each as "[line]". Reports "ready" first: from then on typing is
// no longer echoed by the terminal itself.
[[noreturn]] void PromptForLines(FILE* report) {
  platform::StartTerminalSession();
  std::fprintf(report, "ready\n");
  for (int row = 0;; ++row) {
    platform::SetCursorPosition(0, row);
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

// Enter writes no line end: a prompt on the last row stays there and nothing scrolls,
// and what the program writes next follows the line at the cursor.
TEST(LineInputTest, EnterOnTheLastRowScrollsNothing) {
  constexpr int kShortRows = 5;
  TerminalChild child(
      [](FILE* report) {
        platform::StartTerminalSession();
        std::cout << "top row" << std::flush;
        platform::SetCursorPosition(0, kShortRows - 1);
        std::cout << kPrompt << std::flush;
        std::fprintf(report, "ready\n");
        const std::string line = platform::ReadLine();
        std::cout << "|" << std::flush;
        std::fprintf(report, "[%s]\n", line.c_str());
        platform::ReadLine();
      },
      80, kShortRows);
  ASSERT_EQ(child.NextReport(), "ready");
  child.Type("7\x1b[D\r");
  EXPECT_EQ(child.NextReport(), "[7]");
  Screen screen(kShortRows, 80);
  EXPECT_TRUE(child.WaitForScreen(screen, [](const Screen& s) {
    return s.TrimmedRow(kShortRows - 1) == "Game: |";
  })) << screen.TrimmedRow(kShortRows - 1);
  EXPECT_EQ(screen.TrimmedRow(0), "top row");
  EXPECT_EQ(screen.CursorRow(), kShortRows - 1);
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

}  // namespace

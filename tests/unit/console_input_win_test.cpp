// Keys and lines from redirected standard input on Windows (a pipe in place of the
// console): line ends as Enter, waiting keys, lines without their line ends and cut at
// their limit, waits, type-ahead left alone, the size without a console, and the end of
// input ending the program with status 0 (or noted, while hang-ups are deferred).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/terminal_session.h"
#include "platform/win/windows_api.h"

namespace {

// A pipe put in place of standard input for the life of the object; it holds what a test
// types at once.
constexpr DWORD kPipeBytes = 1 << 16;
class PipedInput {
 public:
  PipedInput() : saved_(GetStdHandle(STD_INPUT_HANDLE)) {
    CreatePipe(&reader_, &writer_, nullptr, kPipeBytes);
    SetStdHandle(STD_INPUT_HANDLE, reader_);
  }
  ~PipedInput() {
    SetStdHandle(STD_INPUT_HANDLE, saved_);
    CloseWriter();
    CloseHandle(reader_);
  }
  PipedInput(const PipedInput&) = delete;
  PipedInput& operator=(const PipedInput&) = delete;

  void Type(const std::string& bytes) {
    DWORD written = 0;
    WriteFile(writer_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  }
  void CloseWriter() {
    if (writer_ != nullptr) {
      CloseHandle(writer_);
      writer_ = nullptr;
    }
  }

 private:
  HANDLE saved_;
  HANDLE reader_ = nullptr;
  HANDLE writer_ = nullptr;
};

std::vector<int> KeysWhileWaiting() {
  std::vector<int> keys;
  while (platform::KeyWaiting()) {
    keys.push_back(platform::ReadKey());
  }
  return keys;
}

TEST(ConsoleInputWin, RedirectedBytesAreKeysAndEveryLineEndIsOneEnter) {
  PipedInput input;
  EXPECT_FALSE(platform::KeyWaiting());
  input.Type("ab\r\nc\nd\r\x03q");
  const std::vector<int> expected = {'a', 'b', platform::kKeyEnter, 'c', platform::kKeyEnter,
                                     'd', platform::kKeyEnter, platform::kKeyCtrlC, 'q'};
  EXPECT_EQ(KeysWhileWaiting(), expected);
}

TEST(ConsoleInputWin, LinesComeWithoutTheirLineEnds) {
  PipedInput input;
  input.Type("12\r\n  7 \nlast");
  EXPECT_EQ(platform::ReadLine(), "12");
  EXPECT_EQ(platform::ReadLine(), "  7 ");
  input.CloseWriter();
  EXPECT_EQ(platform::ReadLine(), "last");  // the end of input ends the last line
}

TEST(ConsoleInputWin, AKeyAfterALineIsTheNextByte) {
  PipedInput input;
  input.Type("5\r\nb");
  EXPECT_EQ(platform::ReadLine(), "5");
  EXPECT_EQ(platform::ReadKey(), 'b');
}

TEST(ConsoleInputWin, LinesAreCutAtTheirLimit) {
  PipedInput input;
  input.Type(std::string(5000, 'x') + "\r\n" + std::string(4096, 'y') + "\r\n" +
             std::string(4095, 'z') + "\r\nnext\n");
  EXPECT_EQ(platform::ReadLine(), std::string(4096, 'x'));
  EXPECT_EQ(platform::ReadLine(), std::string(4096, 'y'));
  EXPECT_EQ(platform::ReadLine(), std::string(4095, 'z'));
  EXPECT_EQ(platform::ReadLine(), "next");
}

TEST(ConsoleInputWin, WaitForKeyEndsOnItsTimeOutOrATypedKey) {
  PipedInput input;
  EXPECT_EQ(platform::WaitForKey(0), platform::WaitResult::kTimeout);
  EXPECT_EQ(platform::WaitForKey(30), platform::WaitResult::kTimeout);
  input.Type("w");
  EXPECT_EQ(platform::WaitForKey(-1), platform::WaitResult::kKey);
  EXPECT_EQ(platform::ReadKey(), 'w');
}

// Redirected input is a script of keys: nothing of it is typing ahead.
TEST(ConsoleInputWin, DiscardTypeAheadLeavesRedirectedInputAlone) {
  PipedInput input;
  input.Type("ab");
  platform::DiscardTypeAhead();
  EXPECT_EQ(platform::ReadKey(), 'a');
  EXPECT_EQ(platform::ReadKey(), 'b');
}

// A pipe in place of standard output for the life of the object.
class PipedOutput {
 public:
  PipedOutput() : saved_(GetStdHandle(STD_OUTPUT_HANDLE)) {
    CreatePipe(&reader_, &writer_, nullptr, 0);
    SetStdHandle(STD_OUTPUT_HANDLE, writer_);
  }
  ~PipedOutput() {
    SetStdHandle(STD_OUTPUT_HANDLE, saved_);
    CloseHandle(writer_);
    CloseHandle(reader_);
  }
  PipedOutput(const PipedOutput&) = delete;
  PipedOutput& operator=(const PipedOutput&) = delete;

 private:
  HANDLE saved_;
  HANDLE reader_ = nullptr;
  HANDLE writer_ = nullptr;
};

TEST(ConsoleInputWin, WithoutAConsoleTheSizeIsEightyByTwentyFiveAndNeverChanges) {
  PipedOutput output;
  const platform::TerminalSize size = platform::GetTerminalSize();
  EXPECT_EQ(size.columns, 80);
  EXPECT_EQ(size.rows, 25);
  EXPECT_FALSE(platform::TakeScreenChange());
  EXPECT_FALSE(platform::TakeScreenChange());
}

using ConsoleInputWinDeathTest = ::testing::Test;

// While hang-ups are deferred, the end of input is noted and the key reads report no key;
// the program goes on until it ends itself (here with status 3), or the watchdog ends it
// with status 0 after a few seconds.
TEST_F(ConsoleInputWinDeathTest, DeferredTheEndOfInputIsNotedAndTheWatchdogEndsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (bool endsItself : {true, false}) {
    EXPECT_EXIT(
        {
          PipedInput input;
          input.Type("k");
          input.CloseWriter();
          platform::DeferHangUp(true);
          const bool keyFirst = platform::ReadKey() == 'k' && !platform::HangUpPending();
          const bool noted = platform::ReadKey() == platform::kKeyNone && platform::HangUpPending();
          const bool noKey = !platform::KeyWaiting() &&
                             platform::WaitForKey(-1) == platform::WaitResult::kTimeout;
          if (!endsItself) {
            Sleep(60000);
          }
          std::exit(keyFirst && noted && noKey ? 3 : 4);
        },
        ::testing::ExitedWithCode(endsItself ? 3 : 0), "");
  }
}

TEST_F(ConsoleInputWinDeathTest, TheEndOfInputEndsTheProgramWithStatusZero) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        PipedInput input;
        input.Type("x");
        input.CloseWriter();
        platform::ReadKey();
        EXPECT_TRUE(platform::KeyWaiting());  // the end is there to be read at once
        platform::ReadKey();
        std::exit(7);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(
      {
        PipedInput input;
        input.CloseWriter();
        platform::ReadLine();
        std::exit(7);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(
      {
        PipedInput input;
        input.CloseWriter();
        platform::PauseForKey();
        std::exit(7);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace

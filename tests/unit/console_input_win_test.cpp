// Keys and lines from redirected standard input on Windows (a pipe in place of the
// console): line ends as Enter, waiting keys, lines without their line ends, and the end
// of input ending the program with status 0.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/win/windows_api.h"

namespace {

// A pipe put in place of standard input for the life of the object.
class PipedInput {
 public:
  PipedInput() : saved_(GetStdHandle(STD_INPUT_HANDLE)) {
    CreatePipe(&reader_, &writer_, nullptr, 0);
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

using ConsoleInputWinDeathTest = ::testing::Test;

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

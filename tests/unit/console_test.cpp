// The console on a POSIX terminal: keys read through a real pseudo-terminal (two codes for
// arrow and function keys, a lone Esc, Ctrl-C as a key, Enter), line input with editing,
// the end of input and the ending signals, plain output when standard output is no
// terminal, and a frame reaching the terminal in one write.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <iostream>
#include <sstream>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

#include "display/colour_roles.h"
#include "platform/console.h"
#include "platform/posix/key_decoder.h"
#include "platform/posix/keyboard_state.h"
#include "platform/terminal_session.h"
#include "support/screen.h"
#include "support/terminal_child.h"

namespace {

constexpr int kWaitMillis = testsupport::kChildWaitMillis;

// Puts `replacement` in place of the descriptor `target` for the life of the object.
class DescriptorSwap {
 public:
  DescriptorSwap(int target, int replacement) : target_(target), saved_(dup(target)) {
    std::fflush(stdout);
    std::cout.flush();
    dup2(replacement, target);
  }
  ~DescriptorSwap() {
    std::cout.flush();
    dup2(saved_, target_);
    close(saved_);
  }

 private:
  int target_;
  int saved_;
};

// A pipe whose read end is standard input for the life of the object.
class PipedInput {
 public:
  PipedInput() : pipe_(MakePipe()), swap_(STDIN_FILENO, pipe_[0]) {}
  ~PipedInput() {
    CloseWriter();
    close(pipe_[0]);
  }
  void Type(const std::string& bytes) { ASSERT_EQ(write(pipe_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }
  void CloseWriter() {
    if (pipe_[1] >= 0) close(pipe_[1]);
    pipe_[1] = -1;
  }

 private:
  static std::vector<int> MakePipe() {
    int ends[2] = {-1, -1};
    if (pipe(ends) != 0) ADD_FAILURE() << "pipe";
    return {ends[0], ends[1]};
  }
  std::vector<int> pipe_;
  DescriptorSwap swap_;
};

// Everything written to standard output (the descriptor) while `write` runs.
std::string DescriptorOutput(const std::function<void()>& write) {
  int ends[2];
  EXPECT_EQ(pipe(ends), 0);
  {
    DescriptorSwap swap(STDOUT_FILENO, ends[1]);
    write();
  }
  close(ends[1]);
  std::string text;
  char chunk[4096];
  ssize_t got;
  while ((got = read(ends[0], chunk, sizeof chunk)) > 0) text.append(chunk, static_cast<std::size_t>(got));
  close(ends[0]);
  return text;
}

using testsupport::TerminalChild;

bool ProgramMode(const termios& s) { return testsupport::InProgramMode(s); }
bool KeyMode(const termios& s) { return testsupport::InKeyMode(s); }
bool OriginalMode(const termios& s) { return testsupport::InOriginalMode(s); }

// What the line editor writes as it starts: autowrap off, the cursor's place saved.
constexpr char kLineEditorStarts[] = "\x1b[?7l\x1b" "7";

// Reports every key code, one a line, until the input ends.
void ReportKeys(FILE* report) {
  platform::StartTerminalSession();
  for (;;) std::fprintf(report, "%d\n", platform::ReadKey());
}

struct KeyCase {
  std::string typed;
  std::vector<int> codes;
};

TEST(ConsoleKeysTest, KeysThroughATerminalGiveTheWindowsConsoleCodes) {
  const KeyCase cases[] = {
      {"a", {97}},
      {"\x1b[A", {224, 72}},      {"\x1b[B", {224, 80}},   {"\x1b[D", {224, 75}},
      {"\x1b[C", {224, 77}},      {"\x1bOA", {224, 72}},   {"\x1b[1;5C", {224, 77}},
      {"\x1b[H", {224, 71}},      {"\x1b[4~", {224, 79}},  {"\x1b[2~", {224, 82}},
      {"\x1b[3~", {224, 83}},     {"\x1b[5~", {224, 73}},  {"\x1b[6~", {224, 81}},
      {"\x1bOP", {0, 59}},        {"\x1b[21~", {0, 68}},   {"\x1b[[E", {0, 63}},
      {"\x1b[23~", {224, 133}},   {"\x1b[24~", {224, 134}},
      {"\x1b", {27}},             {"\x1bx", {27, 120}},
      {"\r", {13}},               {"\n", {13}},            {"\x03", {3}},
      {"\x1a", {26}},             {"\x13", {19}},          {"\x11", {17}},
      {"\x1b[99~z", {122}},       {"\x1b[Zz", {122}},      {"\xe9", {233}},
  };
  TerminalChild child(ReportKeys);
  for (const KeyCase& c : cases) {
    ASSERT_TRUE(child.WaitForSettings(KeyMode));
    child.Type(c.typed);
    for (int code : c.codes) EXPECT_EQ(child.NextReport(), std::to_string(code)) << c.typed.substr(1);
  }
  ASSERT_TRUE(child.WaitForSettings(KeyMode));
  child.HangUp();
  EXPECT_EQ(child.ExitStatus(), 0);
}

void EndOnInterrupt(int) {
  platform::RestoreTerminal();
  platform::EndProgramFromSignal();
}

// Ctrl-C is a key only while ReadKey waits: polling, the pause and the line prompt end the
// program through the interrupt handler, and the terminal gets its settings back.
TEST(ConsoleKeysTest, InterruptOutsideReadKeyEndsTheProgramAndRestoresTheTerminal) {
  struct Case {
    const char* name;
    void (*wait)();
    bool (*waitingMode)(const termios&);
    const char* shows;  // what the child shows while it waits, or nullptr
  };
  const Case cases[] = {
      {"polling",
       [] {
         for (int waited = 0; waited < kWaitMillis; ++waited) {
           if (platform::KeyWaiting()) platform::ReadKey();
           usleep(1000);
         }
       },
       ProgramMode, nullptr},
      {"pause", [] { platform::PauseForKey(); }, ProgramMode, "Press any key to continue . . . "},
      {"line", [] { platform::ReadLine(); }, ProgramMode, kLineEditorStarts},
  };
  for (const Case& c : cases) {
    TerminalChild child([&](FILE* report) {
      platform::InstallInterruptHandler(EndOnInterrupt);
      platform::StartTerminalSession();
      std::fprintf(report, "ready\n");
      c.wait();
      _exit(7);
    });
    ASSERT_EQ(child.NextReport(), "ready") << c.name;
    if (c.shows != nullptr) {
      ASSERT_TRUE(child.WaitForOutput(c.shows)) << c.name;
      usleep(100000);  // the prompt is written just before the key is awaited
    }
    ASSERT_TRUE(child.WaitForSettings(c.waitingMode)) << c.name;
    child.Type("\x03");
    EXPECT_EQ(child.ExitStatus(), 0) << c.name;
    EXPECT_TRUE(child.WaitForSettings(OriginalMode)) << c.name;
  }
}

TEST(ConsoleKeysTest, TerminationAndHangUpSignalsRestoreAndEndWithStatusZero) {
  for (int number : {SIGTERM, SIGHUP}) {
    TerminalChild child([](FILE*) {
      platform::StartTerminalSession();
      for (;;) pause();
    });
    ASSERT_TRUE(child.WaitForSettings(ProgramMode));
    child.Signal(number);
    EXPECT_EQ(child.ExitStatus(), 0) << number;
    EXPECT_TRUE(child.WaitForSettings(OriginalMode)) << number;
  }
}

// The program edits the line itself, in program mode: the terminal's line editing and echo
// stay off.
TEST(ConsoleKeysTest, ReadLineEditsWithEchoAndReturnsToProgramMode) {
  TerminalChild child([](FILE* report) {
    platform::StartTerminalSession();
    std::fprintf(report, "ready\n");
    std::fprintf(report, "[%s]\n", platform::ReadLine().c_str());
    termios settings{};
    tcgetattr(STDIN_FILENO, &settings);
    std::fprintf(report, "%s\n", ProgramMode(settings) ? "program mode" : "other mode");
  });
  ASSERT_EQ(child.NextReport(), "ready");
  ASSERT_TRUE(child.WaitForOutput(kLineEditorStarts));
  EXPECT_TRUE(ProgramMode(child.Settings()));
  child.Type("12\x7f" "3\r");
  EXPECT_EQ(child.NextReport(), "[13]");
  EXPECT_EQ(child.NextReport(), "program mode");
  EXPECT_NE(child.Output().find("13"), std::string::npos);  // the edited line was echoed
  EXPECT_EQ(child.ExitStatus(), 0);
}

TEST(ConsoleKeysTest, EndOfInputEndsTheProgramWithStatusZero) {
  const std::function<void()> readers[] = {
      [] { platform::ReadKey(); },          [] { platform::PauseForKey(); },
      [] { platform::ReadLine(); },         [] { platform::KeyWaiting(); },
      [] { platform::WaitForKey(-1); }};
  for (const auto& reader : readers) {
    EXPECT_EXIT(
        {
          static std::ostringstream shown;  // keeps the prompt out of the test log
          std::cout.rdbuf(shown.rdbuf());
          PipedInput input;
          input.CloseWriter();
          reader();
          std::exit(9);
        },
        ::testing::ExitedWithCode(0), "");
  }
}

// While hang-ups are deferred, the end of input is noted and the key reads report no key;
// the program goes on until it ends itself (here with status 3).
TEST(ConsoleHangUpTest, DeferredTheEndOfInputIsNotedAndKeyReadsReportNoKey) {
  EXPECT_EXIT(
      {
        PipedInput input;
        input.Type("k");
        input.CloseWriter();
        platform::DeferHangUp(true);
        const bool keyFirst = platform::KeyWaiting() && platform::ReadKey() == 'k';
        const bool notYet = !platform::HangUpPending();
        const bool noted = !platform::KeyWaiting() && platform::HangUpPending();
        const bool noKey = platform::ReadKey() == platform::kKeyNone &&
                           platform::WaitForKey(-1) == platform::WaitResult::kTimeout;
        std::exit(keyFirst && notYet && noted && noKey ? 3 : 4);
      },
      ::testing::ExitedWithCode(3), "");
}

class ConsolePipedTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::posix::DiscardPendingKeys(); }
  void TearDown() override { platform::posix::DiscardPendingKeys(); }
};

TEST_F(ConsolePipedTest, KeyWaitingSeesTypedKeysAndTheSecondCode) {
  PipedInput input;
  EXPECT_FALSE(platform::KeyWaiting());
  input.Type("\x1b[A");
  EXPECT_TRUE(platform::KeyWaiting());
  EXPECT_EQ(platform::ReadKey(), 224);
  EXPECT_TRUE(platform::KeyWaiting());
  EXPECT_EQ(platform::ReadKey(), 72);
  EXPECT_FALSE(platform::KeyWaiting());
}

TEST_F(ConsolePipedTest, WaitForKeyEndsOnItsTimeOutOrATypedKey) {
  PipedInput input;
  EXPECT_EQ(platform::WaitForKey(0), platform::WaitResult::kTimeout);
  EXPECT_EQ(platform::WaitForKey(20), platform::WaitResult::kTimeout);
  input.Type("w");
  EXPECT_EQ(platform::WaitForKey(-1), platform::WaitResult::kKey);
  EXPECT_EQ(platform::ReadKey(), 'w');
}

// Redirected input is a script of keys: nothing of it is typing ahead.
TEST_F(ConsolePipedTest, DiscardTypeAheadLeavesRedirectedInputAlone) {
  PipedInput input;
  input.Type("\x1b[Ab");
  EXPECT_EQ(platform::ReadKey(), 224);
  platform::DiscardTypeAhead();
  EXPECT_EQ(platform::ReadKey(), 72);
  EXPECT_EQ(platform::ReadKey(), 'b');
}

TEST_F(ConsolePipedTest, ReturnAndLineFeedTogetherAreOneEnter) {
  PipedInput input;
  input.Type("\r\nq\n\nb");
  EXPECT_EQ(platform::ReadKey(), 13);
  EXPECT_EQ(platform::ReadKey(), 'q');
  EXPECT_EQ(platform::ReadKey(), 13);
  EXPECT_EQ(platform::ReadKey(), 13);
  EXPECT_EQ(platform::ReadKey(), 'b');
}

TEST_F(ConsolePipedTest, PauseShowsItsPromptAndTakesAnArrowAsOneKey) {
  PipedInput input;
  input.Type("\x1b[Bq");
  const std::string shown = testsupport::CaptureOutput([] { platform::PauseForKey(); });
  EXPECT_EQ(shown, "Press any key to continue . . . \n");
  EXPECT_EQ(platform::ReadKey(), 'q');
}

TEST_F(ConsolePipedTest, ReadLineTakesLinesWithoutTheirEnds) {
  PipedInput input;
  input.Type("hello\r\n" + std::string(5000, 'x') + "\nworld\nlast");
  input.CloseWriter();
  EXPECT_EQ(platform::ReadLine(), "hello");
  EXPECT_EQ(platform::ReadLine(), std::string(4096, 'x'));
  EXPECT_EQ(platform::ReadLine(), "world");
  EXPECT_EQ(platform::ReadLine(), "last");
}

struct DecodeCase {
  std::string sequence;  // what followed the Esc byte
  std::vector<int> codes;
};

TEST(KeyDecoderTest, SequencesOfKnownKeysAndNoOthers) {
  const DecodeCase cases[] = {
      {"[A", {224, 72}},  {"OB", {224, 80}},   {"[1;2D", {224, 75}}, {"OC", {224, 77}},
      {"[1~", {224, 71}}, {"[7~", {224, 71}},  {"OH", {224, 71}},    {"[8~", {224, 79}},
      {"OF", {224, 79}},  {"OQ", {0, 60}},     {"OR", {0, 61}},      {"OS", {0, 62}},
      {"[1;2P", {0, 59}}, {"[11~", {0, 59}},   {"[15~", {0, 63}},    {"[17~", {0, 64}},
      {"[20~", {0, 67}},  {"[[A", {0, 59}},    {"[24;5~", {224, 134}},
      {"[16~", {}},       {"[22~", {}},        {"[25~", {}},         {"[Z", {}},
      {"[", {}},          {"O", {}},           {"OZ", {}},           {"[\x01~", {}},
      {"[M", {}},
      // Runs of digits of any length are read without overflow: a number far beyond
      // the known keys is none, even where it would wrap around to one (2^32 + 15).
      {"[0000000000000000000015~", {0, 63}}, {"[4294967311~", {}},
      {"[99999999999999999999999999999999~", {}}, {"[99999999999999999999;5A", {224, 72}},
  };
  for (const DecodeCase& c : cases)
    EXPECT_EQ(platform::posix::DecodeKeySequence(c.sequence), c.codes) << c.sequence;
}

struct OutputCase {
  bool forced;
  std::string expected;
};

TEST(ConsoleOutputTest, SequencesOnlyWhenOutputIsATerminalOrForced) {
  const OutputCase cases[] = {
      {false, "textframe"},
      {true, "\x1b[97;42m\x1b[94;42m\x1b[0m\x1b[5;4H\x1b[H\x1b[2Jtext"
             "\x1b[?2026hframe\x1b[?2026l"},
  };
  // Without a session on a terminal, the 16-colour form whatever the environment offers.
  const char* found = std::getenv("TERM");
  const std::string term = found != nullptr ? found : "";
  setenv("TERM", "xterm-256color", 1);
  for (const OutputCase& c : cases) {
    const std::string written = DescriptorOutput([&] {
      platform::ForceEscapes(c.forced);
      platform::SetTextAttribute(colours::kFrame);
      platform::SetTextAttribute(colours::kMarker);
      platform::SetTextAttribute(platform::kAttributeNormal);
      platform::SetCursorPosition(3, 4);
      platform::ClearScreen();
      std::cout << "text" << std::flush;
      platform::BeginFrame();
      std::cout << "frame";
      platform::EndFrame();
      platform::ForceEscapes(false);
    });
    EXPECT_EQ(written, c.expected) << c.forced;
  }
  found != nullptr ? setenv("TERM", term.c_str(), 1) : unsetenv("TERM");
}

TEST(ConsoleOutputTest, FrameReachesTheTerminalInOneWrite) {
  int ends[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET, 0, ends), 0);
  {
    DescriptorSwap swap(STDOUT_FILENO, ends[0]);
    platform::ForceEscapes(true);
    platform::BeginFrame();
    platform::ClearScreen();
    for (int row = 0; row < 25; ++row) {
      platform::SetCursorPosition(0, row);
      std::cout << "row " << row << std::endl;
    }
    platform::EndFrame();
    platform::BeginFrame();
    platform::EndFrame();  // an empty frame writes nothing
    std::cout << "after" << std::flush;
    platform::ForceEscapes(false);
  }
  close(ends[0]);
  std::vector<std::string> writes;
  char message[1 << 16];
  ssize_t got;
  while ((got = recv(ends[1], message, sizeof message, 0)) > 0) writes.emplace_back(message, static_cast<std::size_t>(got));
  close(ends[1]);
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_EQ(writes[0].rfind("\x1b[?2026h\x1b[H\x1b[2J\x1b[1;1Hrow 0\n", 0), 0u);
  EXPECT_EQ(writes[0].substr(writes[0].size() - 15), "row 24\n\x1b[?2026l");
  EXPECT_EQ(writes[1], "after");

  testsupport::Screen screen(26, 80);
  screen.Feed(writes[0]);
  EXPECT_EQ(screen.TrimmedRow(0), "row 0");
  EXPECT_EQ(screen.TrimmedRow(24), "row 24");
}

}  // namespace

// The console on a POSIX terminal: keys read through a real pseudo-terminal (two codes for
// arrow and function keys, a lone Esc, Ctrl-C as a key, Enter), line input with editing,
// the end of input and the ending signals, plain output when standard output is no
// terminal, and a frame reaching the terminal in one write.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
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

#include "platform/console.h"
#include "platform/posix/key_decoder.h"
#include "platform/posix/keyboard_state.h"
#include "platform/terminal_session.h"
#include "support/screen.h"

namespace {

constexpr int kWaitMillis = 5000;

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

// A child process whose controlling terminal is a new pseudo-terminal: its standard input
// and output are the terminal's slave side, the test holds the master side. The child
// reports back through a pipe, one text line per report.
class TerminalChild {
 public:
  explicit TerminalChild(const std::function<void(FILE* report)>& body) {
    int slave = -1;
    winsize size{30, 80, 0, 0};
    EXPECT_EQ(openpty(&master_, &slave, nullptr, nullptr, &size), 0);
    int reports[2];
    EXPECT_EQ(pipe(reports), 0);
    std::fflush(nullptr);
    std::cout.flush();
    pid_ = fork();
    if (pid_ == 0) RunChild(master_, slave, reports, body);
    close(slave);
    close(reports[1]);
    reports_ = reports[0];
  }

  ~TerminalChild() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (reports_ >= 0) close(reports_);
    if (master_ >= 0) close(master_);
  }

  void Type(const std::string& bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  // The next report line, without its line end; empty when the child ended.
  std::string NextReport() {
    std::size_t end;
    while ((end = pendingReports_.find('\n')) == std::string::npos) {
      pollfd entry{reports_, POLLIN, 0};
      if (poll(&entry, 1, kWaitMillis) <= 0) return "(no report in time)";
      char chunk[256];
      const ssize_t got = read(reports_, chunk, sizeof chunk);
      if (got <= 0) return {};
      pendingReports_.append(chunk, static_cast<std::size_t>(got));
    }
    std::string line = pendingReports_.substr(0, end);
    pendingReports_.erase(0, end + 1);
    return line;
  }

  // Waits until the terminal's input settings satisfy `wanted`.
  bool WaitForSettings(const std::function<bool(const termios&)>& wanted) {
    for (int waited = 0; waited < kWaitMillis; ++waited) {
      termios settings{};
      if (tcgetattr(master_, &settings) == 0 && wanted(settings)) return true;
      usleep(1000);
    }
    return false;
  }

  // What the child wrote to the terminal so far.
  std::string Output() {
    std::string text;
    char chunk[4096];
    pollfd entry{master_, POLLIN, 0};
    while (poll(&entry, 1, 100) > 0) {
      const ssize_t got = read(master_, chunk, sizeof chunk);
      if (got <= 0) break;
      text.append(chunk, static_cast<std::size_t>(got));
    }
    return text;
  }

  // Waits until the child has shown `text` on the terminal.
  bool WaitForOutput(const std::string& text) {
    std::string shown;
    for (int waited = 0; waited < kWaitMillis / 100; ++waited) {
      shown += Output();
      if (shown.find(text) != std::string::npos) return true;
    }
    return false;
  }

  void HangUp() {
    close(master_);
    master_ = -1;
  }

  void Signal(int number) { kill(pid_, number); }

  // The child's exit status, or -1 when it did not exit normally.
  int ExitStatus() {
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  int master() const { return master_; }

 private:
  [[noreturn]] static void RunChild(int master, int slave, const int reports[2],
                                    const std::function<void(FILE*)>& body) {
    close(master);
    close(reports[0]);
    prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive a test run that was stopped
    setsid();
    ioctl(slave, TIOCSCTTY, 0);
    dup2(slave, STDIN_FILENO);
    dup2(slave, STDOUT_FILENO);
    close(slave);
    FILE* report = fdopen(reports[1], "w");
    setvbuf(report, nullptr, _IOLBF, 0);
    body(report);
    fflush(report);
    _exit(0);
  }

  int master_ = -1;
  pid_t pid_ = -1;
  int reports_ = -1;
  std::string pendingReports_;
};

bool ProgramMode(const termios& s) {
  return (s.c_lflag & ICANON) == 0 && (s.c_lflag & ECHO) == 0 && (s.c_lflag & ISIG) != 0;
}
bool KeyMode(const termios& s) { return (s.c_lflag & (ICANON | ECHO | ISIG)) == 0; }
bool LineMode(const termios& s) { return (s.c_lflag & (ICANON | ECHO)) == (ICANON | ECHO); }
bool OriginalMode(const termios& s) { return LineMode(s) && (s.c_lflag & ISIG) != 0; }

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
      {"line", [] { platform::ReadLine(); }, LineMode, nullptr},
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
  ASSERT_TRUE(child.WaitForSettings(LineMode));
  child.Type("12\x7f" "3\r");
  EXPECT_EQ(child.NextReport(), "[13]");
  EXPECT_EQ(child.NextReport(), "program mode");
  EXPECT_NE(child.Output().find("12"), std::string::npos);  // typing was echoed
  EXPECT_EQ(child.ExitStatus(), 0);
}

TEST(ConsoleKeysTest, EndOfInputEndsTheProgramWithStatusZero) {
  const std::function<void()> readers[] = {
      [] { platform::ReadKey(); }, [] { platform::PauseForKey(); }, [] { platform::ReadLine(); }};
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
  for (const OutputCase& c : cases) {
    const std::string written = DescriptorOutput([&] {
      platform::ForceEscapes(c.forced);
      platform::SetTextAttribute(platform::kAttributeFrame);
      platform::SetTextAttribute(platform::kAttributeMarker);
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

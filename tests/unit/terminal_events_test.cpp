// The terminal's events through real pseudo-terminals: the window's size and its changes,
// waiting for a key without spinning, flow control off, stopping and continuing, dropping
// typed-ahead keys, hang-ups with and without deferral, and the colours chosen by the
// terminal's environment.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include "display/colour_roles.h"
#include "platform/console.h"
#include "platform/terminal_session.h"
#include "support/screen.h"
#include "support/terminal_child.h"

namespace {

using testsupport::InKeyMode;
using testsupport::InOriginalMode;
using testsupport::InProgramMode;
using testsupport::TerminalChild;

const char* Name(platform::WaitResult result) {
  switch (result) {
    case platform::WaitResult::kKey: return "key";
    case platform::WaitResult::kTimeout: return "timeout";
    case platform::WaitResult::kScreenChanged: return "changed";
  }
  return "?";
}

std::string SizeText(platform::TerminalSize size) {
  return std::to_string(size.columns) + "x" + std::to_string(size.rows);
}

// Waits for keys and changes for ever and reports each: "key N" with the key read, or
// "changed" with two takings of the change and the size then.
[[noreturn]] void ReportEvents(FILE* report) {
  for (;;) {
    const platform::WaitResult result = platform::WaitForKey(-1);
    if (result == platform::WaitResult::kKey) {
      std::fprintf(report, "key %d\n", platform::ReadKey());
    } else if (result == platform::WaitResult::kScreenChanged) {
      const bool first = platform::TakeScreenChange();
      const bool second = platform::TakeScreenChange();
      std::fprintf(report, "changed %d %d %s\n", first, second,
                   SizeText(platform::GetTerminalSize()).c_str());
    } else {
      std::fprintf(report, "timeout\n");
    }
  }
}

TEST(TerminalSizeTest, TheWindowsSizeOrEightyByTwentyFive) {
  struct Case {
    int columns, rows;
    const char* expected;
  };
  const Case cases[] = {{100, 40, "100x40"}, {80, 22, "80x22"}, {0, 0, "80x25"}};  // 0: none set
  for (const Case& c : cases) {
    TerminalChild child(
        [](FILE* report) {
          std::fprintf(report, "%s\n", SizeText(platform::GetTerminalSize()).c_str());
        },
        c.columns, c.rows);
    EXPECT_EQ(child.NextReport(), c.expected);
  }
  TerminalChild redirected([](FILE* report) {
    int ends[2];
    if (pipe(ends) != 0) return;
    dup2(ends[1], STDOUT_FILENO);  // output no terminal
    std::fprintf(report, "%s\n", SizeText(platform::GetTerminalSize()).c_str());
  });
  EXPECT_EQ(redirected.NextReport(), "80x25");
}

// WaitForKey ends on its time-out, at once on a key or a resize, and a resize is taken
// once; a second code waiting ends the wait at once too.
TEST(WaitForKeyTest, EndsOnTheTimeOutAKeyOrAResizeAndTheChangeIsTakenOnce) {
  TerminalChild child([](FILE* report) {
    platform::StartTerminalSession();
    std::fprintf(report, "%s\n", Name(platform::WaitForKey(0)));
    std::fprintf(report, "%s\n", Name(platform::WaitForKey(30)));
    std::fprintf(report, "change %d\n", platform::TakeScreenChange());
    ReportEvents(report);
  });
  EXPECT_EQ(child.NextReport(), "timeout");
  EXPECT_EQ(child.NextReport(), "timeout");
  EXPECT_EQ(child.NextReport(), "change 0");
  child.Resize(100, 40);
  EXPECT_EQ(child.NextReport(), "changed 1 0 100x40");
  child.Type("k");
  EXPECT_EQ(child.NextReport(), "key 107");
  child.Resize(81, 22);
  EXPECT_EQ(child.NextReport(), "changed 1 0 81x22");
  child.Type("\x1b[A");
  EXPECT_EQ(child.NextReport(), "key 224");
  EXPECT_EQ(child.NextReport(), "key 72");
}

// With flow control on, Ctrl-S would freeze the terminal's output until Ctrl-Q; here both
// are keys, in key mode and while the program polls, and the output goes on.
TEST(FlowControlTest, CtrlSAndCtrlQAreKeysAndTheOutputFlows) {
  TerminalChild child([](FILE* report) {
    platform::StartTerminalSession();
    for (int round = 0; round < 2; ++round) {
      std::fprintf(report, "reading\n");
      const int key = platform::ReadKey();
      std::cout << "after " << key << std::endl;
      std::fprintf(report, "key %d\n", key);
    }
    std::fprintf(report, "polling\n");
    ReportEvents(report);
  });
  for (const char* typed : {"\x13", "\x11"}) {
    ASSERT_EQ(child.NextReport(), "reading");
    ASSERT_TRUE(child.WaitForSettings(InKeyMode));
    child.Type(typed);
    const std::string code = std::to_string(typed[0]);
    EXPECT_EQ(child.NextReport(), "key " + code);
    EXPECT_TRUE(child.WaitForOutput("after " + code));
  }
  ASSERT_EQ(child.NextReport(), "polling");
  ASSERT_TRUE(child.WaitForSettings(InProgramMode));
  child.Type("\x13");
  EXPECT_EQ(child.NextReport(), "key 19");
  child.Signal(SIGTERM);
  EXPECT_EQ(child.ExitStatus(), 0);
  EXPECT_TRUE(child.WaitForSettings(InOriginalMode));
}

// A job of a shell with job control: the child below plays the shell (it gives the job
// the terminal, waits for it to stop, takes the terminal back, and on "fg" typed gives it
// back and continues the job); the job is the program. The job reports what it sees;
// the shell reports "stopped" with the terminal's settings in its hands.
class ShellAndJob {
 public:
  explicit ShellAndJob(void (*job)(FILE*)) : child_([job](FILE* report) { Shell(job, report); }) {}
  TerminalChild& terminal() { return child_; }

  // Waits for the job to stop; true when the shell then holds the terminal in the
  // settings that the job found at its start.
  bool StoppedWithTheTerminalHandedBack() {
    if (child_.NextReport() != "stopped") return false;
    return child_.NextReport() == "shell has the terminal" && InOriginalMode(child_.Settings());
  }

  void Fg() { child_.Type("fg\n"); }

 private:
  static std::string ReadTypedLine() {
    std::string line;
    char byte = 0;
    while (read(STDIN_FILENO, &byte, 1) == 1 && byte != '\n') line.push_back(byte);
    return line;
  }

  [[noreturn]] static void Shell(void (*job)(FILE*), FILE* report) {
    std::signal(SIGTTOU, SIG_IGN);  // the shell takes the terminal from the background
    const pid_t pid = fork();
    if (pid == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      setpgid(0, 0);
      tcsetpgrp(STDIN_FILENO, getpgrp());
      std::signal(SIGTTOU, SIG_DFL);
      job(report);
      _exit(0);
    }
    setpgid(pid, pid);
    tcsetpgrp(STDIN_FILENO, pid);
    for (;;) {
      int status = 0;
      if (waitpid(pid, &status, WUNTRACED) != pid || !WIFSTOPPED(status)) _exit(0);
      tcsetpgrp(STDIN_FILENO, getpgrp());
      std::fprintf(report, "stopped\n");
      std::fprintf(report, "shell has the terminal\n");
      while (ReadTypedLine() != "fg") {
      }
      tcsetpgrp(STDIN_FILENO, pid);
      kill(pid, SIGCONT);
    }
  }

  TerminalChild child_;
};

// Reports its process number, then polls; "r" reads one key in key mode, "l" reads a line.
void StoppableJob(FILE* report) {
  platform::StartTerminalSession();
  std::fprintf(report, "%d\n", static_cast<int>(getpid()));
  for (;;) {
    const platform::WaitResult result = platform::WaitForKey(-1);
    if (result == platform::WaitResult::kScreenChanged) {
      std::fprintf(report, "changed %d\n", platform::TakeScreenChange());
      continue;
    }
    const int key = platform::ReadKey();
    if (key == 'r') {
      std::fprintf(report, "reading a key\n");
      std::fprintf(report, "read %d\n", platform::ReadKey());
    } else if (key == 'l') {
      std::fprintf(report, "reading a line\n");
      std::fprintf(report, "line [%s]\n", platform::ReadLine().c_str());
    }
  }
}

// Ctrl-Z in program mode, a stop signal in key mode and Ctrl-Z in the line editor: each
// time the shell gets the terminal as it was, and after fg the job has its mode again and
// is told to draw its screen again.
TEST(StopAndContinueTest, TheShellGetsItsTerminalAndTheProgramGetsItsModeBack) {
  ShellAndJob shell(StoppableJob);
  TerminalChild& terminal = shell.terminal();
  const pid_t job = static_cast<pid_t>(std::atoi(terminal.NextReport().c_str()));
  ASSERT_GT(job, 0);
  ASSERT_TRUE(terminal.WaitForSettings(InProgramMode));

  terminal.Type("\x1a");
  ASSERT_TRUE(shell.StoppedWithTheTerminalHandedBack());
  shell.Fg();
  EXPECT_EQ(terminal.NextReport(), "changed 1");
  EXPECT_TRUE(terminal.WaitForSettings(InProgramMode));

  terminal.Type("r");
  ASSERT_EQ(terminal.NextReport(), "reading a key");
  ASSERT_TRUE(terminal.WaitForSettings(InKeyMode));
  kill(job, SIGTSTP);
  ASSERT_TRUE(shell.StoppedWithTheTerminalHandedBack());
  shell.Fg();
  EXPECT_TRUE(terminal.WaitForSettings(InKeyMode));
  terminal.Type("\x1a");  // in key mode Ctrl-Z is a key
  EXPECT_EQ(terminal.NextReport(), "read 26");
  EXPECT_EQ(terminal.NextReport(), "changed 1");

  terminal.Output();
  terminal.Type("l");
  ASSERT_EQ(terminal.NextReport(), "reading a line");
  ASSERT_TRUE(terminal.WaitForOutput("\x1b[?7l"));  // the editor turned autowrap off
  terminal.Type("4");
  ASSERT_TRUE(terminal.WaitForOutput("\x1b[K4"));  // drawn: read before the stop, kept
  terminal.Type("\x1a");
  ASSERT_TRUE(shell.StoppedWithTheTerminalHandedBack());
  EXPECT_TRUE(terminal.WaitForOutput("\x1b[?7h"));  // and the stop turned it on for the shell
  shell.Fg();
  EXPECT_TRUE(terminal.WaitForOutput("\x1b[?7l"));
  EXPECT_TRUE(terminal.WaitForSettings(InProgramMode));
  terminal.Type("2\r");
  EXPECT_EQ(terminal.NextReport(), "line [42]");
}

// Typed-ahead keys are dropped: a pending second code, a byte that KeyWaiting read ahead,
// and what waits in the terminal's queue; the next key is the one typed afterwards.
TEST(TypeAheadTest, DiscardDropsWhatWasTypedAndNotYetRead) {
  TerminalChild child([](FILE* report) {
    platform::StartTerminalSession();
    auto queued = [] {
      int bytes = 0;
      ioctl(STDIN_FILENO, FIONREAD, &bytes);
      return bytes;
    };
    for (const char* start : {"arrow", "waiting"}) {
      std::fprintf(report, "%s\n", start);
      while (queued() < 3) usleep(1000);
      if (start == std::string("arrow")) {
        std::fprintf(report, "first %d\n", platform::ReadKey());
      } else {
        std::fprintf(report, "waiting %d\n", platform::KeyWaiting());
      }
      platform::DiscardTypeAhead();
      std::fprintf(report, "discarded\n");
      std::fprintf(report, "next %d\n", platform::ReadKey());
    }
  });
  ASSERT_EQ(child.NextReport(), "arrow");
  child.Type("\x1b[Abcd");
  EXPECT_EQ(child.NextReport(), "first 224");
  ASSERT_EQ(child.NextReport(), "discarded");
  child.Type("z");
  EXPECT_EQ(child.NextReport(), "next 122");
  ASSERT_EQ(child.NextReport(), "waiting");
  child.Type("qrs");
  EXPECT_EQ(child.NextReport(), "waiting 1");
  ASSERT_EQ(child.NextReport(), "discarded");
  child.Type("y");
  EXPECT_EQ(child.NextReport(), "next 121");
}

void EndOnInterrupt(int) {
  platform::RestoreTerminal();
  platform::EndProgramFromSignal();
}

// A hosting loop's shape: wait, and at a hang-up clean up and end. `cleanUp` false leaves
// the ending to the watchdog.
template <bool cleanUp>
[[noreturn]] void DeferringLoop(FILE* report) {
  platform::InstallInterruptHandler(EndOnInterrupt);
  platform::DeferHangUp(true);
  platform::StartTerminalSession();
  std::fprintf(report, "ready\n");
  for (;;) {
    platform::WaitForKey(-1);
    if (platform::HangUpPending()) break;
    if (platform::KeyWaiting()) platform::ReadKey();
  }
  std::fprintf(report, "pending: waiting %d, key %d, wait %s\n", platform::KeyWaiting(),
               platform::ReadKey(), Name(platform::WaitForKey(-1)));
  std::cout << "cleaning up" << std::endl;  // output to a gone terminal must not block
  if (!cleanUp) {
    for (;;) pause();
  }
  std::fprintf(report, "cleaned up\n");
  platform::EndProgram();
}

constexpr char kPendingReport[] = "pending: waiting 0, key -1, wait timeout";

TEST(HangUpTest, DeferredTheLoopCleansUpAndEnds) {
  for (bool signal : {true, false}) {
    TerminalChild child(DeferringLoop<true>);
    ASSERT_EQ(child.NextReport(), "ready");
    ASSERT_TRUE(child.WaitForSettings(InProgramMode));
    if (signal) {
      child.Signal(SIGHUP);
    } else {
      child.HangUp();  // the terminal closed: a hang-up signal and the end of input
    }
    EXPECT_EQ(child.NextReport(), kPendingReport) << signal;
    EXPECT_EQ(child.NextReport(), "cleaned up") << signal;
    EXPECT_EQ(child.ExitStatus(), 0) << signal;
    if (signal) {
      EXPECT_TRUE(child.WaitForSettings(InOriginalMode));  // a real hang-up leaves no terminal
    }
  }
}

TEST(HangUpTest, DeferredTheWatchdogEndsALoopThatNeverEnds) {
  TerminalChild child(DeferringLoop<false>);
  ASSERT_EQ(child.NextReport(), "ready");
  ASSERT_TRUE(child.WaitForSettings(InProgramMode));
  child.Signal(SIGHUP);
  EXPECT_EQ(child.NextReport(), kPendingReport);
  EXPECT_EQ(child.ExitStatus(), 0);
  EXPECT_TRUE(child.WaitForSettings(InOriginalMode));
}

TEST(HangUpTest, CtrlCEndsAtOnceWhileDeferred) {
  TerminalChild child(DeferringLoop<true>);
  ASSERT_EQ(child.NextReport(), "ready");
  ASSERT_TRUE(child.WaitForSettings(InProgramMode));
  child.Type("\x03");
  EXPECT_EQ(child.ExitStatus(), 0);
  EXPECT_TRUE(child.WaitForSettings(InOriginalMode));
  EXPECT_EQ(child.NextReport(), "");  // no clean-up ran
}

TEST(HangUpTest, NotDeferredItEndsAtOnce) {
  for (bool signal : {true, false}) {
    TerminalChild child([](FILE* report) {
      platform::StartTerminalSession();
      std::fprintf(report, "ready\n");
      for (;;) platform::WaitForKey(-1);
    });
    ASSERT_EQ(child.NextReport(), "ready");
    ASSERT_TRUE(child.WaitForSettings(InProgramMode));
    if (signal) {
      child.Signal(SIGHUP);
    } else {
      child.HangUp();
    }
    EXPECT_EQ(child.ExitStatus(), 0) << signal;
    if (signal) {
      EXPECT_TRUE(child.WaitForSettings(InOriginalMode));  // a real hang-up leaves no terminal
    }
  }
}

TEST(HangUpTest, EndingTheDeferralWithAHangUpPendingEnds) {
  TerminalChild child([](FILE* report) {
    platform::DeferHangUp(true);
    platform::StartTerminalSession();
    std::fprintf(report, "ready\n");
    while (!platform::HangUpPending()) platform::WaitForKey(-1);
    std::fprintf(report, "pending\n");
    platform::DeferHangUp(false);
    _exit(9);
  });
  ASSERT_EQ(child.NextReport(), "ready");
  child.Signal(SIGHUP);
  EXPECT_EQ(child.NextReport(), "pending");
  EXPECT_EQ(child.ExitStatus(), 0);
}

// The three attributes on a real terminal, in the colours that its environment offers.
TEST(TerminalColoursTest, TwoHundredFiftySixColoursWhereTheEnvironmentOffersThem) {
  struct Case {
    const char* term;       // nullptr: unset
    const char* colorTerm;  // nullptr: unset
    bool has256;
  };
  const Case cases[] = {
      {"xterm-256color", nullptr, true}, {"screen-256color", "", true},
      {"xterm", "truecolor", true},      {"xterm", nullptr, false},
      {"linux", "", false},              {nullptr, nullptr, false},
      {"xterm-256color-italic", nullptr, false},
  };
  const testsupport::CellColour frame256{15, 22, false};
  const testsupport::CellColour marker256{111, 22, false};
  for (const Case& c : cases) {
    TerminalChild child([&](FILE* report) {
      auto set = [](const char* name, const char* value) {
        value == nullptr ? unsetenv(name) : setenv(name, value, 1);
      };
      set("TERM", c.term);
      set("COLORTERM", c.colorTerm);
      platform::UseShades(colours::Shades());
      platform::StartTerminalSession();
      std::fprintf(report, "%d\n", platform::TerminalHas256Colours());
      platform::SetTextAttribute(colours::kFrame);
      std::cout << "F";
      platform::SetTextAttribute(colours::kMarker);
      std::cout << "M";
      platform::SetTextAttribute(platform::kAttributeNormal);
      std::cout << "N" << std::endl;
      std::fprintf(report, "drawn\n");
    });
    const std::string name =
        std::string(c.term ? c.term : "-") + "/" + (c.colorTerm ? c.colorTerm : "-");
    EXPECT_EQ(child.NextReport(), c.has256 ? "1" : "0") << name;
    ASSERT_EQ(child.NextReport(), "drawn") << name;
    testsupport::Screen screen(5, 80);
    ASSERT_TRUE(child.WaitForScreen(screen, [](const testsupport::Screen& s) {
      return s.TrimmedRow(0) == "FMN";
    })) << name;
    EXPECT_EQ(screen.Colour(0, 0), c.has256 ? frame256 : testsupport::kFrameColour) << name;
    EXPECT_EQ(screen.Colour(1, 0), c.has256 ? marker256 : testsupport::kMarkerColour) << name;
    EXPECT_EQ(screen.Colour(2, 0), testsupport::kNormalColour) << name;
  }
}

}  // namespace

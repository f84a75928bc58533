// A child process on a pseudo-terminal of its own, for tests of the console on a real
// terminal: its standard input and output are the terminal's slave side and it is the
// terminal's session leader; the test holds the master side, types keys, reads what the
// child wrote and looks at the terminal's settings. The child reports back through a pipe,
// one text line per report.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <sys/types.h>
#include <termios.h>

namespace testsupport {

class Screen;

// The console's input modes as the terminal's settings show them: program mode (no line
// editing or echo, signals on), key mode (the same with signals off), both with flow
// control off; and the settings of a new terminal (line editing, echo, signals and flow
// control on), which the console must leave behind.
bool InProgramMode(const termios& settings);
bool InKeyMode(const termios& settings);
bool InOriginalMode(const termios& settings);

// How long a test waits for a report, a setting or an output before it gives up.
inline constexpr int kChildWaitMillis = 5000;

class TerminalChild {
 public:
  explicit TerminalChild(const std::function<void(FILE* report)>& body, int columns = 80,
                         int rows = 30);
  ~TerminalChild();
  TerminalChild(const TerminalChild&) = delete;
  TerminalChild& operator=(const TerminalChild&) = delete;

  void Type(const std::string& bytes);

  // The next report line, without its line end; empty when the child ended.
  std::string NextReport();

  // Waits until the terminal's settings satisfy `wanted`.
  bool WaitForSettings(const std::function<bool(const termios&)>& wanted);
  termios Settings() const;

  // What the child wrote to the terminal since the last call (waits until it is quiet for
  // a tenth of a second).
  std::string Output();

  // Waits until the child has shown `text` on the terminal.
  bool WaitForOutput(const std::string& text);

  // Feeds what the child writes into `screen` until `shown` holds of it.
  bool WaitForScreen(Screen& screen, const std::function<bool(const Screen&)>& shown);

  // Gives the terminal a new window size (the terminal signals the change to the child).
  void Resize(int columns, int rows);

  // Closes the master side: the child's terminal hangs up.
  void HangUp();

  void Signal(int number);

  // The child's exit status, or -1 when it did not exit normally.
  int ExitStatus();

  int master() const { return master_; }
  pid_t pid() const { return pid_; }

 private:
  [[noreturn]] static void RunChild(int master, int slave, const int reports[2],
                                    const std::function<void(FILE*)>& body);

  int master_ = -1;
  pid_t pid_ = -1;
  int reports_ = -1;
  std::string pendingReports_;
};

}  // namespace testsupport

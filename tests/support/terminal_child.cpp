// A child process on a pseudo-terminal of its own.
#include "support/terminal_child.h"

#include <csignal>
#include <iostream>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/screen.h"

namespace testsupport {

// Comparing the three masked flags with ISIG alone demands in one test that ISIG is set and that
// ICANON and ECHO are clear.
bool InProgramMode(const termios& s) {
  return (s.c_lflag & (ICANON | ECHO | ISIG)) == ISIG && (s.c_iflag & IXON) == 0;
}

bool InKeyMode(const termios& s) {
  return (s.c_lflag & (ICANON | ECHO | ISIG)) == 0 && (s.c_iflag & IXON) == 0;
}

bool InOriginalMode(const termios& s) {
  return (s.c_lflag & (ICANON | ECHO | ISIG)) == (ICANON | ECHO | ISIG) && (s.c_iflag & IXON) != 0;
}

TerminalChild::TerminalChild(const std::function<void(FILE* report)>& body, int columns,
                             int rows) {
  int slave = -1;
  // winsize takes rows before columns, the reverse of this constructor's parameters.
  winsize size{static_cast<unsigned short>(rows), static_cast<unsigned short>(columns), 0, 0};
  EXPECT_EQ(openpty(&master_, &slave, nullptr, nullptr, &size), 0);
  int reports[2];
  EXPECT_EQ(pipe(reports), 0);
  // Text still buffered at the fork would be copied into the child, which could then write it to
  // its own terminal.
  std::fflush(nullptr);
  std::cout.flush();
  pid_ = fork();
  if (pid_ == 0) RunChild(master_, slave, reports, body);
  // The parent must drop its copies of the child's ends. While it held the pipe's write end,
  // NextReport would never see the pipe end when the child does.
  close(slave);
  close(reports[1]);
  reports_ = reports[0];
}

TerminalChild::~TerminalChild() {
  // ExitStatus sets pid_ to -1 once the child is reaped, so a child already waited for is not
  // killed here. Otherwise waitpid after the kill keeps it from staying a zombie.
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (reports_ >= 0) close(reports_);
  if (master_ >= 0) close(master_);
}

void TerminalChild::Type(const std::string& bytes) {
  ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

std::string TerminalChild::NextReport() {
  std::size_t end;
  // A read may bring part of a line or several lines. What follows the first line end stays in
  // pendingReports_ for the next call.
  while ((end = pendingReports_.find('\n')) == std::string::npos) {
    pollfd entry{reports_, POLLIN, 0};
    // The time limit applies to each wait for more bytes, not to the whole line.
    if (poll(&entry, 1, kChildWaitMillis) <= 0) return "(no report in time)";
    char chunk[256];
    const ssize_t got = read(reports_, chunk, sizeof chunk);
    if (got <= 0) return {};
    pendingReports_.append(chunk, static_cast<std::size_t>(got));
  }
  std::string line = pendingReports_.substr(0, end);
  pendingReports_.erase(0, end + 1);
  return line;
}

bool TerminalChild::WaitForSettings(const std::function<bool(const termios&)>& wanted) {
  for (int waited = 0; waited < kChildWaitMillis; ++waited) {
    termios settings{};
    // On Linux, asking through the master gives the settings that the child made on the slave
    // side.
    if (tcgetattr(master_, &settings) == 0 && wanted(settings)) return true;
    usleep(1000);
  }
  return false;
}

termios TerminalChild::Settings() const {
  termios settings{};
  tcgetattr(master_, &settings);
  return settings;
}

std::string TerminalChild::Output() {
  std::string text;
  char chunk[4096];
  pollfd entry{master_, POLLIN, 0};
  // Each read starts the 100 ms wait afresh, so a child that keeps writing keeps this loop going.
  // Once the slave side is closed and drained, read fails and ends it.
  while (poll(&entry, 1, 100) > 0) {
    const ssize_t got = read(master_, chunk, sizeof chunk);
    if (got <= 0) break;
    text.append(chunk, static_cast<std::size_t>(got));
  }
  return text;
}

bool TerminalChild::WaitForOutput(const std::string& text) {
  std::string shown;
  // 5000 / 100 gives 50 rounds, each lasting at least the 100 ms of quiet that Output waits for
  // while the terminal is open. The text is gathered across rounds, so a match split between two
  // is still found.
  for (int waited = 0; waited < kChildWaitMillis / 100; ++waited) {
    shown += Output();
    if (shown.find(text) != std::string::npos) return true;
  }
  return false;
}

// The screen keeps its contents between rounds, so `shown` judges everything fed so far. Output
// read here is consumed and will not appear in a later Output or WaitForOutput.
bool TerminalChild::WaitForScreen(Screen& screen,
                                  const std::function<bool(const Screen&)>& shown) {
  for (int waited = 0; waited < kChildWaitMillis / 100; ++waited) {
    screen.Feed(Output());
    if (shown(screen)) return true;
  }
  return false;
}

void TerminalChild::Resize(int columns, int rows) {
  winsize size{static_cast<unsigned short>(rows), static_cast<unsigned short>(columns), 0, 0};
  EXPECT_EQ(ioctl(master_, TIOCSWINSZ, &size), 0);
}

void TerminalChild::HangUp() {
  close(master_);
  // Keeps the destructor from closing the same descriptor number again, which might by then belong
  // to something else.
  master_ = -1;
}

void TerminalChild::Signal(int number) { kill(pid_, number); }

// Blocks without a time limit until the child ends. Afterwards pid_ is -1, so the destructor sends
// no signal to a process that may have reused the number.
int TerminalChild::ExitStatus() {
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void TerminalChild::RunChild(int master, int slave, const int reports[2],
                             const std::function<void(FILE*)>& body) {
  // If the child kept its own copy of the master, HangUp in the parent would not close the last
  // one and no hang-up would follow.
  close(master);
  close(reports[0]);
  prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive a test run that was stopped
  // A new session has no controlling terminal, and only a session leader without one can take the
  // slave as its own, so this must come before TIOCSCTTY.
  setsid();
  ioctl(slave, TIOCSCTTY, 0);
  dup2(slave, STDIN_FILENO);
  dup2(slave, STDOUT_FILENO);
  close(slave);
  FILE* report = fdopen(reports[1], "w");
  // Line buffering sends each report at its line end, so the test can read it while the body still
  // runs.
  setvbuf(report, nullptr, _IOLBF, 0);
  body(report);
  fflush(report);
  // Ends without running the exit handlers and static destructors inherited from the test process.
  _exit(0);
}

}  // namespace testsupport

// The test FTP server on POSIX: starts tests/support/ftp_server.py as a child process,
// reads "READY <port>" from it, and ends it again.
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "support/child_process.h"
#include "support/ftp_server.h"

// Runs the Python server as a child process on a fresh temporary folder. Start spawns the script,
// waits on a pipe for its READY line, and records pid, port and running state only once that came.
// Stop ends and reaps the child but leaves port_ alone, so that Restart can ask for the same port.
// The destructor stops the server before it removes the folder and the files beside it.
extern char** environ;

namespace testsupport {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPython = "/usr/bin/python3";
constexpr int kReadyTimeoutMs = 15000;
constexpr auto kStopGrace = std::chrono::seconds(5);

fs::path MakeRoot() {
  std::string pattern = (fs::temp_directory_path() / "gridcaster-ftp-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in place. An empty path tells the constructor not
  // to start a server.
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

}  // namespace

bool NoServerBroker() { return false; }

// The server's process.
struct FtpServer::Process {
  pid_t pid = -1;
};

FtpServer::FtpServer(Options options)
    : options_(std::move(options)), root_(MakeRoot()), process_(std::make_unique<Process>()) {
  if (!root_.empty()) Start(0);
}

FtpServer::~FtpServer() {
  Stop();
  std::error_code ignored;
  // With an empty root the two names below would be plain ".hang" and ".commands" in the current
  // directory.
  if (root_.empty()) return;
  fs::remove_all(root_, ignored);
  fs::remove(HangFile(), ignored);
  fs::remove(CommandsFile(), ignored);
}

bool FtpServer::Start(int port) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return false;
  const std::string script = std::string(GRIDCASTER_SOURCE_DIR) + "/tests/support/ftp_server.py";
  std::vector<std::string> args = {kPython, script, "--host", options_.host, "--root",
                                   root_.string(), "--user", options_.user, "--password",
                                   options_.password, "--port", std::to_string(port),
                                   "--idle-timeout", std::to_string(options_.idleTimeoutSeconds),
                                   "--hang-file", HangFile(),
                                   "--parent-pid", std::to_string(getpid())};
  if (options_.readOnly) args.push_back("--read-only");
  if (!options_.restart) args.push_back("--no-restart");
  if (!options_.stat) args.push_back("--no-stat");
  if (!options_.passive) args.push_back("--no-passive");
  for (const std::string& rule : options_.breakOn) {
    args.push_back("--break-on");
    args.push_back(rule);
  }
  if (options_.maxConnections > 0) {
    args.push_back("--max-cons");
    args.push_back(std::to_string(options_.maxConnections));
  }
  if (options_.recordCommands) {
    args.push_back("--command-log");
    args.push_back(CommandsFile());
  }
  std::vector<char*> argv;
  // These pointers lead into the strings of args, which must not change or grow from here until
  // the spawn.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
  // The server must not hold on to the test's own connections and files.
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, kPython, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The child has its own copy of the write end. Were this one left open, the pipe would not end
  // when the child dies early, and the read would last until the deadline.
  close(pipeEnds[1]);
  if (spawned != 0) {
    close(pipeEnds[0]);
    return false;
  }
  const std::string line = ReadLineBefore(
      pipeEnds[0], std::chrono::steady_clock::now() + std::chrono::milliseconds(kReadyTimeoutMs));
  close(pipeEnds[0]);
  if (line.rfind("READY ", 0) != 0) {
    // A child that did not announce itself is killed and reaped here, as Stop does nothing while
    // running_ is false.
    kill(pid, SIGKILL);
    WaitForExit(pid, kStopGrace);
    return false;
  }
  process_->pid = pid;
  // The port follows the six characters of "READY ", so "READY 40123" gives 40123; for a start on
  // port 0 this is how the chosen port is learned.
  port_ = std::atoi(line.c_str() + 6);
  running_ = true;
  return true;
}

void FtpServer::Stop() {
  if (!running_) return;
  const pid_t pid = process_->pid;
  kill(pid, SIGTERM);
  // SIGTERM lets the server end by itself within five seconds; SIGKILL follows only if it has not.
  if (!WaitForExit(pid, kStopGrace)) {
    kill(pid, SIGKILL);
    WaitForExit(pid, kStopGrace);
  }
  process_->pid = -1;
  running_ = false;
}

}  // namespace testsupport

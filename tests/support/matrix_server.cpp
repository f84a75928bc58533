// Runs tests/servers/servers.py KIND --port P as a child: it prints "READY port root user
// password" once the server answers a login, and stops the server when its standard input
// closes.
#include "support/matrix_server.h"

#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string_view>
#include <thread>

#include "support/child_process.h"
#include "support/temp_dir.h"

// Runs an FTP server of a chosen kind behind a script held by two pipes: one brings the ready
// line, the other is the script's standard input and stays open while the server should live. The
// constructor tries up to three ports from FreePort until a Start succeeds. Start records the
// process, the open input, the port and the folder, on which Stop and the file methods rely.
// Restart remembers the port, stops the server and repeats Start on that same port.
extern char** environ;

namespace testsupport {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kPython = "/usr/bin/python3";
constexpr auto kReadyTimeout = std::chrono::seconds(30);
constexpr auto kStopGrace = std::chrono::seconds(15);
constexpr char kPassword[] = "touch down!";

// A loopback port that nothing listens on at the moment.
int FreePort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return 0;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = 0;
  // Binding to port 0 lets the system choose, and getsockname tells its choice. The close below
  // frees the port again, so another process may take it before the server does; the constructor
  // then tries a new one.
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  close(fd);
  return port;
}

}  // namespace

std::vector<std::string> MatrixServer::Kinds() {
  return {"pyftpdlib", "vsftpd", "proftpd", "pureftpd"};
}

MatrixServer::MatrixServer(std::string kind, int idleTimeoutSeconds)
    : kind_(std::move(kind)), idleTimeoutSeconds_(idleTimeoutSeconds), password_(kPassword) {
  for (int attempt = 0; attempt < 3 && !running(); ++attempt) Start(FreePort());
}

MatrixServer::~MatrixServer() { Stop(); }

bool MatrixServer::Start(int port) {
  int output[2];
  int input[2];
  if (pipe(output) != 0) return false;
  if (pipe(input) != 0) {
    close(output[0]);
    close(output[1]);
    return false;
  }
  const std::string script = std::string(GRIDCASTER_SOURCE_DIR) + "/tests/servers/servers.py";
  std::vector<std::string> args = {kPython,      script, kind_, "--port", std::to_string(port),
                                   "--password", password_, "--idle-timeout",
                                   std::to_string(idleTimeoutSeconds_)};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  // The script's deprecated password hashing module is no news in a test's output.
  std::string quiet = "PYTHONWARNINGS=ignore::DeprecationWarning";
  // An inherited PYTHONWARNINGS is left out below, so the variable occurs only once; the other
  // entries are borrowed from environ, not copied.
  std::vector<char*> environment = {quiet.data()};
  for (char** variable = environ; *variable != nullptr; ++variable) {
    if (std::string_view(*variable).rfind("PYTHONWARNINGS=", 0) != 0) {
      environment.push_back(*variable);
    }
  }
  environment.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  // This also closes the child's copy of input[1]. If the script kept that write end, its own
  // standard input would never end, and Stop's close would go unnoticed.
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  pid_t pid = -1;
  const int spawned =
      posix_spawn(&pid, kPython, &actions, nullptr, argv.data(), environment.data());
  posix_spawn_file_actions_destroy(&actions);
  // With this copy closed, a script that dies early ends the pipe and the read below returns
  // without waiting out its 30 seconds.
  close(output[1]);
  close(input[0]);
  if (spawned != 0) {
    close(output[0]);
    close(input[1]);
    return false;
  }
  const std::string line = ReadLineBefore(output[0], Clock::now() + kReadyTimeout);
  close(output[0]);
  std::istringstream words(line);
  std::string ready, root;
  int readyPort = 0;
  // The words are split at blanks, so the root must hold none. An empty line leaves ready empty
  // and fails the check below.
  words >> ready >> readyPort >> root >> user_;
  if (ready != "READY" || readyPort != port) {
    close(input[1]);
    kill(pid, SIGTERM);
    if (!WaitForExit(pid, kStopGrace)) kill(pid, SIGKILL);
    // If the child was already reaped above, waitpid fails and this returns at once.
    WaitForExit(pid, kStopGrace);
    return false;
  }
  pid_ = pid;
  input_ = input[1];
  port_ = port;
  root_ = root;
  return true;
}

// Closing its input makes servers.py stop the server and remove its folder.
void MatrixServer::Stop() {
  if (pid_ <= 0) return;
  close(input_);
  input_ = -1;
  if (!WaitForExit(pid_, kStopGrace)) {
    kill(pid_, SIGKILL);
    WaitForExit(pid_, kStopGrace);
  }
  pid_ = -1;
}

bool MatrixServer::Restart() {
  const int port = port_;
  Stop();
  // The pauses alone give the port about 5 seconds to come free.
  for (int attempt = 0; attempt < 50; ++attempt) {
    if (Start(port)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

void MatrixServer::Put(const std::string& name, const std::string& bytes) const {
  const std::string path = (root_ / name).string();
  WriteFile(path, bytes);
  // Gives everyone read access whatever the umask, so a server under another account can read the
  // file too.
  chmod(path.c_str(), 0644);
}

std::string MatrixServer::Read(const std::string& name) const {
  return ReadFile((root_ / name).string());
}

bool MatrixServer::SetTime(const std::string& name, long long secondsSince1970) const {
  std::error_code error;
  const auto since = std::chrono::seconds(secondsSince1970);
  // The file clock may count from another epoch than 1970, so the time is converted rather than
  // passed as a bare count.
  const auto time = fs::file_time_type::clock::from_sys(
      std::chrono::sys_time<std::chrono::seconds>(since));
  fs::last_write_time(root_ / name, time, error);
  return !error;
}

}  // namespace testsupport

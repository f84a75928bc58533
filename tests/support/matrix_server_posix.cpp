// A matrix server on POSIX: runs tests/servers/servers.py KIND --port P as a child, which
// prints "READY port root user password" once the server answers a login and stops the
// server when its standard input closes.
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <string_view>

#include "support/child_process.h"
#include "support/matrix_server.h"

extern char** environ;

namespace testsupport {
namespace {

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
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  close(fd);
  return port;
}

}  // namespace

struct MatrixServer::Process {
  pid_t pid = -1;
  int input = -1;  // the server runs until this end of its standard input is closed
};

MatrixServer::MatrixServer(std::string kind, int idleTimeoutSeconds, bool renames)
    : kind_(std::move(kind)),
      idleTimeoutSeconds_(idleTimeoutSeconds),
      renames_(renames),
      password_(kPassword),
      process_(std::make_unique<Process>()) {
  for (int attempt = 0; attempt < 3 && !running(); ++attempt) Start(FreePort());
}

MatrixServer::~MatrixServer() { Stop(); }

bool MatrixServer::Start(int port) {
  if (port == 0) port = FreePort();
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
  if (!renames_) args.push_back("--no-renames");
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  // The script's deprecated password hashing module is no news in a test's output.
  std::string quiet = "PYTHONWARNINGS=ignore::DeprecationWarning";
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
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  pid_t pid = -1;
  const int spawned =
      posix_spawn(&pid, kPython, &actions, nullptr, argv.data(), environment.data());
  posix_spawn_file_actions_destroy(&actions);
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
  words >> ready >> readyPort >> root >> user_;
  if (ready != "READY" || readyPort != port) {
    close(input[1]);
    kill(pid, SIGTERM);
    if (!WaitForExit(pid, kStopGrace)) kill(pid, SIGKILL);
    WaitForExit(pid, kStopGrace);
    return false;
  }
  process_->pid = pid;
  process_->input = input[1];
  port_ = port;
  root_ = root;
  running_ = true;
  return true;
}

// Closing its input makes servers.py stop the server and remove its folder.
void MatrixServer::Stop() {
  if (!running_) return;
  close(process_->input);
  process_->input = -1;
  if (!WaitForExit(process_->pid, kStopGrace)) {
    kill(process_->pid, SIGKILL);
    WaitForExit(process_->pid, kStopGrace);
  }
  process_->pid = -1;
  running_ = false;
}

void MatrixServer::LetServerRead(const std::filesystem::path& path) const {
  chmod(path.c_str(), 0644);
}

}  // namespace testsupport

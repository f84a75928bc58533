// The test web server on POSIX: runs tests/servers/web.py as a child, which prints
// "READY <http URL> <https URL> <root> <CA file>" once nginx answers and stops it when its
// standard input closes.
#include "support/web_server.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "support/child_process.h"

// Runs the server as a child process tied to this object by two pipes: one brings back its READY
// line, the other is held open for as long as it should run. The constructor starts it, and Stop
// and Start can then alternate, with the ports of the first start asked for again. Put, Remove and
// SetTime work directly on the root folder, so they need no running server.
extern char** environ;

namespace testsupport {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kPython = "/usr/bin/python3";
constexpr auto kReadyTimeout = std::chrono::seconds(30);
constexpr auto kStopGrace = std::chrono::seconds(15);

// The port of "scheme://localhost:PORT/...".
int PortOf(const std::string& url) {
  const std::size_t colon = url.find(':', url.find("//"));
  return colon == std::string::npos ? 0 : std::atoi(url.c_str() + colon + 1);
}

}  // namespace

struct WebServer::Process {
  pid_t pid = -1;
  int input = -1;  // the server runs until this end of its standard input is closed
};

// The authority folder lies beside the root, not in it: for "/tmp/site" it is
// "/tmp/site-authority".
WebServer::WebServer(std::filesystem::path root, WebServerSetup setup)
    : root_(std::move(root)), setup_(std::move(setup)), process_(std::make_unique<Process>()) {
  // One authority for the server's life, so that its CA file stays the same across restarts.
  authority_ = (root_.parent_path() / (root_.filename().string() + "-authority")).string();
  // Lets other accounts enter and list the folder, in case a server process runs under one.
  chmod(root_.c_str(), 0755);
  Start();
}

WebServer::~WebServer() {
  // The server ends before its authority folder is removed. The error_code form keeps a failed
  // removal from throwing out of the destructor.
  Stop();
  std::error_code ignored;
  std::filesystem::remove_all(authority_, ignored);
}

bool WebServer::Start() {
  if (running_) return true;
  int output[2];
  int input[2];
  if (pipe(output) != 0) return false;
  if (pipe(input) != 0) {
    close(output[0]);
    close(output[1]);
    return false;
  }
  const std::string script = std::string(GRIDCASTER_SOURCE_DIR) + "/tests/servers/web.py";
  std::vector<std::string> args = {kPython, script, "--root", root_.string(), "--listing",
                                   setup_.listing, "--authority", authority_, "--certificate",
                                   setup_.certificate, "--name", "localhost"};
  if (setup_.cacheSeconds > 0) {
    args.insert(args.end(), {"--cache", std::to_string(setup_.cacheSeconds)});
  }
  // The ports are 0 until a start has succeeded; later starts pass the known ones, so URLs a test
  // already holds stay valid.
  if (httpPort_ != 0) {
    args.insert(args.end(), {"--http-port", std::to_string(httpPort_), "--https-port",
                             std::to_string(httpsPort_)});
  }
  // These pointers lead into the strings of `args`, which must stay unchanged until the spawn. The
  // null ends the list.
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  // Comes after the two dup2 steps, as it closes their sources too. It also closes the child's
  // copy of input[1]; with that open, the child would never see its standard input end.
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, kPython, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent drops the child's ends. If it kept output[1], a child that died early would not
  // show as the end of the pipe.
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
  words >> ready >> httpUrl_ >> httpsUrl_ >> root >> caFile_;
  // Anything but READY, also an empty line, is a failed start. The child is asked to end by closed
  // input and SIGTERM, and killed if it outlasts the grace time.
  if (ready != "READY") {
    close(input[1]);
    kill(pid, SIGTERM);
    if (!WaitForExit(pid, kStopGrace)) kill(pid, SIGKILL);
    WaitForExit(pid, kStopGrace);
    return false;
  }
  httpPort_ = PortOf(httpUrl_);
  httpsPort_ = PortOf(httpsUrl_);
  process_->pid = pid;
  process_->input = input[1];
  running_ = true;
  return true;
}

void WebServer::Stop() {
  if (!running_) return;
  // Closing the pipe is the request to stop; SIGKILL follows only after 15 seconds. The ports are
  // kept for the next Start.
  close(process_->input);
  process_->input = -1;
  if (!WaitForExit(process_->pid, kStopGrace)) {
    kill(process_->pid, SIGKILL);
    WaitForExit(process_->pid, kStopGrace);
  }
  process_->pid = -1;
  running_ = false;
}

void WebServer::Put(const std::string& name, const std::string& bytes) const {
  const std::filesystem::path path = root_ / name;
  // The temporary stream is closed at the end of this statement, so the bytes are written out
  // before chmod makes the file readable for other accounts, whatever the umask.
  std::ofstream(path, std::ios::binary) << bytes;
  chmod(path.c_str(), 0644);
}

void WebServer::Remove(const std::string& name) const {
  std::error_code ignored;
  std::filesystem::remove(root_ / name, ignored);
}

bool WebServer::SetTime(const std::string& name, long long secondsSince1970) const {
  const std::string path = (root_ / name).string();
  // The first entry is the access time, the second the modification time; both get the same whole
  // second.
  const timespec times[2] = {{static_cast<time_t>(secondsSince1970), 0},
                             {static_cast<time_t>(secondsSince1970), 0}};
  return utimensat(AT_FDCWD, path.c_str(), times, 0) == 0;
}

}  // namespace testsupport

// The parts of a matrix server that are the same on every system: the kinds, a restart on
// the same port, and the served files.
#include "support/matrix_server.h"

#include <chrono>
#include <system_error>
#include <thread>

#include "support/temp_dir.h"

namespace testsupport {
namespace {

namespace fs = std::filesystem;

constexpr int kRestartAttempts = 50;
constexpr auto kRestartPause = std::chrono::milliseconds(100);

}  // namespace

std::vector<std::string> MatrixServer::Kinds() {
  return {"pyftpdlib", "vsftpd", "proftpd", "pureftpd"};
}

// The old listening socket may take a moment to be released.
bool MatrixServer::Restart() {
  const int port = port_;
  Stop();
  for (int attempt = 0; attempt < kRestartAttempts; ++attempt) {
    if (Start(port)) return true;
    std::this_thread::sleep_for(kRestartPause);
  }
  return false;
}

void MatrixServer::Put(const std::string& name, const std::string& bytes) const {
  const fs::path path = root_ / name;
  WriteFile(path.string(), bytes);
  LetServerRead(path);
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

platform::FtpAccount AccountOf(const MatrixServer& server) {
  return {"127.0.0.1", server.user(), server.password(), server.port()};
}

}  // namespace testsupport

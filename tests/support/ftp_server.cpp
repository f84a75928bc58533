// The parts of the test FTP server that are the same on every system: its files, reached
// directly in its folder, a restart on the same port, its hang and its record of commands.
#include "support/ftp_server.h"

#include <chrono>
#include <fstream>
#include <system_error>
#include <thread>

#include "support/temp_dir.h"

namespace testsupport {
namespace {

constexpr int kRestartAttempts = 50;
constexpr auto kRestartPause = std::chrono::milliseconds(100);

}  // namespace

FtpServer::FtpServer() : FtpServer(Options{}) {}

// The old listening socket may take a moment to be released.
bool FtpServer::Restart() {
  Stop();
  for (int attempt = 0; attempt < kRestartAttempts; ++attempt) {
    if (Start(port_)) return true;
    std::this_thread::sleep_for(kRestartPause);
  }
  return false;
}

void FtpServer::Hang() const { WriteFile(HangFile(), "hang"); }

void FtpServer::StopHanging() const {
  std::error_code ignored;
  std::filesystem::remove(HangFile(), ignored);
}

std::vector<std::string> FtpServer::Commands() const {
  std::vector<std::string> commands;
  std::ifstream log(CommandsFile());
  for (std::string line; std::getline(log, line);) {
    commands.push_back(line);
  }
  return commands;
}

void FtpServer::Put(const std::string& name, const std::string& bytes) const {
  WriteFile((root_ / name).string(), bytes);
}

std::string FtpServer::Read(const std::string& name) const {
  return ReadFile((root_ / name).string());
}

bool FtpServer::Has(const std::string& name) const {
  std::error_code ignored;
  return std::filesystem::exists(root_ / name, ignored);
}

platform::FtpAccount AccountOf(const FtpServer& server) {
  return {server.options().host, server.options().user, server.options().password, server.port()};
}

}  // namespace testsupport

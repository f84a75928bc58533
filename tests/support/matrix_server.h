// One server of the test matrix (tests/servers/servers.py): pyftpdlib, vsftpd, ProFTPD or
// Pure-FTPd, each with its own configuration, account and fresh folder, on a free loopback
// port. It runs while this object lives; Restart ends it and starts the same kind again on
// the same port, with a fresh folder.
//
// On POSIX the test runs servers.py as a child process of its own. A Windows test under
// Wine asks the broker that scripts/test-windows runs for the same (support/ftp_server.h
// says how), and reaches the server's folder through Wine's drive Z:.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/ftp/ftp_folder.h"

namespace testsupport {

class MatrixServer {
 public:
  // The kinds of the matrix, as servers.py names them.
  static std::vector<std::string> Kinds();

  // `renames` false sets the server up to refuse every rename (ProFTPD and Pure-FTPd have a
  // setting for it), as some servers' administrators do.
  explicit MatrixServer(std::string kind, int idleTimeoutSeconds = 300, bool renames = true);
  ~MatrixServer();
  MatrixServer(const MatrixServer&) = delete;
  MatrixServer& operator=(const MatrixServer&) = delete;

  bool running() const { return running_; }
  const std::string& kind() const { return kind_; }
  int port() const { return port_; }
  const std::string& user() const { return user_; }
  const std::string& password() const { return password_; }
  const std::filesystem::path& root() const { return root_; }

  void Stop();
  bool Restart();

  // The served files, reached directly in the server's folder; placed files are readable
  // by the server's account.
  void Put(const std::string& name, const std::string& bytes) const;
  std::string Read(const std::string& name) const;
  // Sets a served file's modification time (seconds since 1970).
  bool SetTime(const std::string& name, long long secondsSince1970) const;

 private:
  // The running server: a child process on POSIX, the broker's connection on Windows.
  struct Process;

  // Starts the server on `port` (0: a free one); true once it answers a login.
  bool Start(int port);
  // Makes a placed file readable by the server's account.
  void LetServerRead(const std::filesystem::path& path) const;

  std::string kind_;
  int idleTimeoutSeconds_;
  bool renames_;
  std::string user_;
  std::string password_;
  std::filesystem::path root_;
  std::unique_ptr<Process> process_;
  bool running_ = false;
  int port_ = 0;
};

// The server's account, for logging in to it on the loopback.
platform::FtpAccount AccountOf(const MatrixServer& server);

}  // namespace testsupport

// One server of the test matrix (tests/servers/servers.py): pyftpdlib, vsftpd, ProFTPD or
// Pure-FTPd, each with its own configuration, account and fresh folder, on a free loopback
// port. It runs while this object lives; Restart ends it and starts the same kind again on
// the same port, with a fresh folder.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

class MatrixServer {
 public:
  // The kinds of the matrix, as servers.py names them.
  static std::vector<std::string> Kinds();

  explicit MatrixServer(std::string kind, int idleTimeoutSeconds = 300);
  ~MatrixServer();
  MatrixServer(const MatrixServer&) = delete;
  MatrixServer& operator=(const MatrixServer&) = delete;

  bool running() const { return pid_ > 0; }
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
  bool Start(int port);

  std::string kind_;
  int idleTimeoutSeconds_;
  std::string user_;
  std::string password_;
  std::filesystem::path root_;
  pid_t pid_ = -1;
  int input_ = -1;  // the server runs until this end of its standard input is closed
  int port_ = 0;
};

}  // namespace testsupport

// The FTP client: one logged-in connection to one server for the whole run.
//
// Rules:
// - Open logs in for real; a wrong password or an unreachable server fails at once.
// - The server text is a host name or address only: a scheme, path, user or port in it
//   makes Open fail. User name and password are passed as they are, never inside a URL.
// - Active mode, binary transfers of whole files between the current local directory and
//   the login directory, under plain file names. Existing files are replaced at both ends.
//   A name with a '/' or a control byte, "", "." or ".." fails without a request.
// - A download goes to a temporary local file that replaces the local file only when the
//   transfer completed: a failed download never truncates or destroys the local copy.
// - When an operation fails on a reused connection that the server had closed (idle
//   time-out, restart), it is tried once more on a fresh connection with a new login.
// - Results: nonzero for success, 0 for failure, as the Windows internet functions give.
// - Nothing is ever printed; the password is never logged.
#pragma once

#include <memory>
#include <string>

namespace platform {

inline constexpr int kFtpPort = 21;

class FtpTransport {
 public:
  FtpTransport();
  ~FtpTransport();
  FtpTransport(const FtpTransport&) = delete;
  FtpTransport& operator=(const FtpTransport&) = delete;

  // Logs in. The port is a parameter only so that tests can reach a server on a free
  // port; the program always passes kFtpPort.
  bool Open(const std::string& server, const std::string& user, const std::string& password,
            int port = kFtpPort);

  int Get(const std::string& remoteName, const std::string& localName);
  int Put(const std::string& localName, const std::string& remoteName);
  int Remove(const std::string& remoteName);
  // Renames a remote file, replacing `to` where the server allows it.
  int Rename(const std::string& from, const std::string& to);
  // Nonzero when the server holds a file of that name.
  int Exists(const std::string& remoteName);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace platform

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
// - Every operation returns an FtpResult (platform/ftp_result.h), success or why not:
//   - Open: kRefused when the server refused the account (530), kConnectionLost when it
//     could not be reached (connection refused, unknown host), kTimedOut when it did not
//     answer in time, kBadName for a server text that is not a host or a port out of range.
//   - Get, Remove, Rename, Exists: kNoSuchFile when the server holds no file of the name
//     (of `from` for Rename); Exists succeeds exactly when the file is there.
//   - Put: kLocalFileError when the local file is missing, unreadable or not a regular file.
//   - Get: kLocalFileError when the local file cannot be written.
//   - Any operation: kBadName for a name that is not plain (no request is made),
//     kRefused for the server's other 4xx/5xx replies, kConnectionLost when the connection
//     broke or the server closed it (421) or when no login ever succeeded, kTimedOut when
//     the server fell silent. After a second attempt the reason is that of the second.
// - Nothing is ever printed; the password is never logged.
#pragma once

#include <memory>
#include <string>

#include "platform/ftp_result.h"

namespace platform {

inline constexpr int kFtpPort = 21;

// How long the client waits on a dead or silent server: of the order of a minute, like the
// defaults of the Windows internet functions. The program keeps these values; tests pass
// shorter ones, as they pass a port.
struct FtpTimeouts {
  int connectSeconds = 30;  // reaching the server, its greeting and the login
  int replySeconds = 60;    // a reply, the data connection of active mode, a stalled transfer
};

class FtpTransport {
 public:
  explicit FtpTransport(FtpTimeouts timeouts = {});
  ~FtpTransport();
  FtpTransport(const FtpTransport&) = delete;
  FtpTransport& operator=(const FtpTransport&) = delete;

  // Logs in. The port is a parameter only so that tests can reach a server on a free
  // port; the program always passes kFtpPort.
  FtpResult Open(const std::string& server, const std::string& user, const std::string& password,
                 int port = kFtpPort);

  FtpResult Get(const std::string& remoteName, const std::string& localName);
  FtpResult Put(const std::string& localName, const std::string& remoteName);
  FtpResult Remove(const std::string& remoteName);
  // Renames a remote file, replacing `to` where the server allows it.
  FtpResult Rename(const std::string& from, const std::string& to);
  // Success when the server holds a file of that name, kNoSuchFile when it does not.
  FtpResult Exists(const std::string& remoteName);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace platform

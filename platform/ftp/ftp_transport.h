// The FTP client over libcurl, the same on every system: one logged-in connection to one
// server for the whole run.
//
// Rules:
// - Open logs in for real; a wrong password or an unreachable server fails at once.
// - The server text is a host name or address only: a scheme, path, user or port in it
//   makes Open fail. User name and password are passed as they are, never inside a URL.
// - Active mode, binary transfers of whole files between the current local directory and
//   the login directory, under plain file names. Existing files are replaced at both ends.
//   A name with a '/', '\', ':' or a control byte, "", "." or "..", and a local name that
//   this system's file names cannot hold, fails without a request.
// - A download goes to a temporary local file that replaces the local file only when the
//   transfer completed: a failed download never truncates or destroys the local copy.
// - When an operation fails on a reused connection that the server had closed (idle
//   time-out, restart), it is tried once more on a fresh connection with a new login.
// - Every operation returns an RemoteResult (platform/remote_result.h), success or why not:
//   - Open: kRefused when the server refused the account (530), kConnectionLost when it
//     could not be reached (connection refused, unknown host), kTimedOut when it did not
//     answer in time, kBadName for a server text that is not a host or a port out of range.
//   - Get, Remove, Rename, Exists: kNoSuchFile when the server holds no file of the name
//     (of `from` for Rename); Exists succeeds exactly when the file is there.
//   - Put: kLocalFileError when the local file is missing, unreadable or not a regular file.
//   - Get: kLocalFileError when the local file cannot be written.
//   - Stat: kNoSuchFile when the server holds no file of the name (a folder is no file).
//   - GetFrom, GetFromInto: kNoSuchFile as Get; kRangeRefused when the offset lies past
//     the file's end or the server does not take REST (an offset of 0 needs none);
//     kLocalFileError for a negative offset, or for GetFromInto a local file shorter than
//     the offset or a staging file that cannot be written.
//   - Any operation: kBadName for a name that is not plain (no request is made),
//     kRefused for the server's other 4xx/5xx replies, kConnectionLost when the connection
//     broke or the server closed it (421) or when no login ever succeeded, kTimedOut when
//     the server fell silent. After a second attempt the reason is that of the second.
// - Nothing is ever printed; the password is never logged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/remote_result.h"
#include "platform/remote_file.h"

namespace platform {

inline constexpr int kFtpPort = 21;

// How long the client waits on a dead or silent server: of the order of a minute. The
// program keeps these values; tests pass shorter ones, as they pass a port.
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
  RemoteResult Open(const std::string& server, const std::string& user, const std::string& password,
                    int port = kFtpPort);

  RemoteResult Get(const std::string& remoteName, const std::string& localName);
  RemoteResult Put(const std::string& localName, const std::string& remoteName);
  RemoteResult Remove(const std::string& remoteName);
  // Renames a remote file, replacing `to` where the server allows it.
  RemoteResult Rename(const std::string& from, const std::string& to);
  // Success when the server holds a file of that name, kNoSuchFile when it does not.
  RemoteResult Exists(const std::string& remoteName);

  // The size and modification time of a remote file, asked over the control connection
  // (SIZE and MDTM) without a transfer. `info` is all unknown unless the result is success;
  // on success the size is known where the server answers SIZE (every common one does),
  // the time where it answers MDTM.
  RemoteResult Stat(const std::string& remoteName, RemoteFileInfo& info);

  // The files of the login folder (plain names), in the server's order. Names only (NLST):
  // sizes and times are unknown, Stat tells them, and folders are named too. An empty
  // folder is success with no entries.
  RemoteResult List(RemoteListing& entries);

  // The bytes of a remote file from `offset` to its end (REST offset, then RETR), into
  // memory. From offset 0 no REST is needed: a server without REST gives the whole file. An
  // offset equal to the file's size gives no bytes and success. When more than
  // `limit` bytes follow the offset (the file grew since the offset was chosen), only the
  // last `limit` of them are kept, so `bytes` always ends where the file ended. `bytes` is
  // empty unless the result is success.
  RemoteResult GetFrom(const std::string& remoteName, std::int64_t offset, std::string& bytes,
                       std::size_t limit);

  // Makes `stagingName` hold the first `offset` bytes of the local file `localName`
  // followed by the remote file's bytes from `offset` to its end: the local copy brought up
  // to date by its new bytes. `localName` is never written; the caller checks the staging
  // file (for instance that the bytes downloaded over its old tail are unchanged) and
  // renames it over the local copy itself. A staging file of that name is replaced; on
  // failure no staging file is left.
  RemoteResult GetFromInto(const std::string& remoteName, std::int64_t offset,
                           const std::string& localName, const std::string& stagingName);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace platform

// The server's folder over FTP (libcurl), the same on every system: one logged-in
// connection to one server for the whole run, the login folder as the folder.
//
// Rules (beside those of platform/remote_folder.h):
// - Open logs in for real; a wrong password or an unreachable server fails at once.
// - The server text is a host name or address only: a scheme, path, user or port in it
//   makes Open fail. User name and password are passed as they are, never inside a URL.
// - Binary transfers; passive data connections first (EPSV, then PASV), active ones with
//   mode=active or, with mode=auto, when passive cannot be had and no TLS is in use.
// - TLS by AUTH TLS as tls= says, for the login and the data connections, with the
//   certificate verified (the system's authorities and ca=) and the server's name checked:
//   a certificate that cannot be verified stops the login before the password is sent
//   (kNotTrusted), and so does tls=required against a server without TLS (kNoTls). A name with a '/', '\', ':' or a control byte, "", "."
//   or "..", and a local name that this system's file names cannot hold, fails without a
//   request.
// - A ReadFrom right after a Stat of the same file (a spectator's refresh) takes the size
//   that Stat told for its offset check instead of asking again.
// - A download goes to a temporary local file that replaces the local file only when the
//   transfer completed.
// - Write uploads under a staging name (the name and ".part") and renames that over the
//   name in one step; a server that will not rename over an existing file gets the file
//   written in place instead. A staging file that an upload may have left is deleted.
// - Servers answer 550 both for a name they do not hold and for a delete or rename that
//   the account may not make: the folder asks for the name before it says kNoSuchFile.
// - When an operation fails on a reused connection that the server had closed (idle
//   time-out, restart), it is tried once more on a fresh connection with a new login; one
//   that waited long for a silent server is not.
// - Reasons: Open gives kRefused when the server refused the account (530),
//   kConnectionLost when it could not be reached (connection refused, unknown host),
//   kTimedOut when it did not answer in time, kBadName for a server text that is not a host
//   or a port out of range. Any operation gives kRefused for the server's other 4xx and 5xx
//   replies, kConnectionLost when the connection broke or the server closed it (421) or when
//   no login ever succeeded, kTimedOut when the server fell silent. After a second attempt
//   the reason is that of the second.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/remote_folder.h"

namespace platform {

inline constexpr int kFtpPort = 21;

// When the login and the data connections are protected by TLS (AUTH TLS, then PROT P).
enum class TlsUse {
  kTry,       // TLS when the server offers it, plain FTP when it does not
  kRequired,  // never plain: a server without TLS is not sent the password
  kOff,       // plain FTP
};

// Who opens the data connections.
enum class DataMode {
  kAuto,     // passive (EPSV, then PASV); active only when passive cannot be had, without TLS
  kPassive,  // passive only
  kActive,   // the server connects back to the client
};

// The account of ServerInfo.dat: the server, the user name and the password, and the
// settings that follow them.
struct FtpAccount {
  FtpAccount() = default;
  // The three words and a port; the other settings at their defaults.
  FtpAccount(std::string server, std::string user, std::string password, int port = kFtpPort)
      : server(std::move(server)), user(std::move(user)), password(std::move(password)),
        port(port) {}

  std::string server;
  std::string user;
  std::string password;
  int port = kFtpPort;
  TlsUse tls = TlsUse::kTry;
  std::string caFile;  // a PEM file of an authority trusted beside the system's; "" for none
  DataMode mode = DataMode::kAuto;
};

// How long the client waits on a dead or silent server: no step waits more than 15 s
// before the user is told what it waits for. The
// program keeps these values; tests pass shorter ones, as they pass a port.
struct FtpTimeouts {
  int connectSeconds = 15;  // reaching the server, its greeting and the login
  int replySeconds = 15;    // a reply, the data connection of active mode, a stalled transfer
};

class FtpFolder final : public RemoteFolder {
 public:
  explicit FtpFolder(FtpTimeouts timeouts = {});
  ~FtpFolder() override;
  FtpFolder(const FtpFolder&) = delete;
  FtpFolder& operator=(const FtpFolder&) = delete;

  // Logs in. Until a login has succeeded, every operation fails with kConnectionLost.
  RemoteResult Open(const FtpAccount& account);

  RemoteResult Stat(const std::string& name, RemoteFileInfo& info) override;
  // Names only (NLST): sizes and times are unknown (Stat tells them), and folders are
  // named too.
  RemoteResult List(RemoteListing& entries) override;
  RemoteResult ReadFrom(const std::string& name, std::int64_t offset, std::string& bytes,
                        std::size_t limit) override;
  RemoteResult ReadWhole(const std::string& name, const std::string& localName) override;
  RemoteResult Write(const std::string& localName, const std::string& name) override;
  RemoteResult Delete(const std::string& name) override;
  RemoteResult Rename(const std::string& from, const std::string& to) override;
  // Closes the control connection, which the next operation opens anew.
  void Rest() override;
  void Cancel() override;
  void ClearCancel() override;

 private:
  struct State;

  // The folder's names from NLST, on a data connection.
  RemoteResult ListNames(RemoteListing& entries);
  // One upload (STOR) of the local file under `name`, replacing it in place.
  RemoteResult Put(const std::string& localName, const std::string& name);
  // Success when the server holds a file of that name (SIZE), kNoSuchFile when not.
  RemoteResult Exists(const std::string& name);
  // The reason of a failed delete or rename of `name`: kNoSuchFile for a 550 only when the
  // server confirms that it holds no such file.
  RemoteResult ConfirmedReason(const std::string& name, const RemoteResult& failed);

  std::unique_ptr<State> state_;
};

}  // namespace platform

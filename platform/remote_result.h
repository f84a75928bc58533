// The result of an operation on the server's folder (platform/remote_folder.h): success, or
// why not, in words that belong to no one protocol.
//
// Rules:
// - Every operation on the folder returns one; it is success or exactly one reason. It is
//   [[nodiscard]]: a caller that ignores one on purpose says so where it does.
// - kNoSuchFile only when the server does not hold a file of that name. (FTP servers answer
//   550 both for a missing name and for a name that the account may not change, so a 550 to
//   a delete or rename counts as "no such file" only once the server has confirmed that it
//   has no file of that name; otherwise it is kRefused.) A folder is not a file.
// - kBadName is found before the server is asked anything, and so is a missing or
//   unreadable source of an upload (kLocalFileError); a download whose bytes cannot be
//   written or put in place is a kLocalFileError too.
// - kRangeRefused: a download from an offset could not start there: the offset lies past
//   the file's end, or the server does not download from an offset. The file itself may
//   well be there; a whole download is the way on.
// - `reply` is the server's reply code that came with the failure (550, 530, 421 ...); 0
//   when the failure brought none (no answer, a connection that broke, a local failure) and
//   for success. `message` is what the server said with it, as one printable line
//   (ServerWords); "" without a reply. Two results are equal when their status and reply
//   are: the server's words are for a person, not for comparing.
// - kNotTrusted: TLS was to protect the connection, and the server's certificate could not
//   be verified (an authority that this computer does not trust, another name, out of
//   date): the connection was given up before anything was asked of the server.
// - It converts to bool explicitly, so `if (!folder.Delete(name))` asks "did it fail?".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

// Why an operation on the server's folder did not succeed.
enum class RemoteStatus {
  kSuccess,
  kNoSuchFile,      // the server holds no file of that name
  kRefused,         // the server said no: permission, login refused, disk full ...
  kConnectionLost,  // could not connect, or the connection broke / the server closed it
  kTimedOut,        // the server did not answer in time
  kBadName,         // a name that is not a plain file name; no request was made
  kLocalFileError,  // the local side failed: missing/unreadable source, cannot write target
  kRangeRefused,    // a download could not start at the offset: past the end, or no ranges
  kCancelled,       // the folder was told to stop (RemoteFolder::Cancel) before this ended
  kNotTrusted,      // the server's certificate could not be verified: nothing was asked
  kNoTls,           // TLS was required and the server offers none; the password was not sent
};

struct [[nodiscard]] RemoteResult {
  RemoteStatus status = RemoteStatus::kSuccess;
  int reply = 0;        // the server's reply code when it gave one (550, 530, 421 ...), else 0
  std::string message;  // the server's words with the reply ("421 Too many connections")
  bool ok() const { return status == RemoteStatus::kSuccess; }
  explicit operator bool() const { return ok(); }
  static RemoteResult Success() { return {}; }
  static RemoteResult Failure(RemoteStatus status, int reply = 0, std::string message = "") {
    return {status, reply, std::move(message)};
  }
  friend bool operator==(const RemoteResult& a, const RemoteResult& b) {
    return a.status == b.status && a.reply == b.reply;
  }
};

// The longest that the server's words are kept.
inline constexpr std::size_t kMaxServerWords = 160;

// What a server sent, as one line that is safe to show: its first line only, every byte
// that is no printable ASCII character (a control byte, an escape, a byte of another
// alphabet) as '?', blanks at the end dropped, at most kMaxServerWords bytes.
std::string ServerWords(std::string_view text);

// A few words for a person: "no such file", "refused", "connection lost", "timed out",
// "bad name", "local file error", "range refused", "cancelled", "certificate not trusted",
// "no TLS" ("" for success).
const char* RemoteStatusText(RemoteStatus status);

// The few words of RemoteStatusText, or "server busy" for a full server (IsServerBusy).
std::string ReasonText(const RemoteResult& result);

// True when the server turned the request away because it is full: a reply (421, or
// ProFTPD's 530) whose words say that it has too many connections or users.
bool IsServerBusy(const RemoteResult& result);

}  // namespace platform

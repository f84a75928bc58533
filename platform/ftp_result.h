// The result of an FTP operation: success, or why not.
//
// Rules:
// - Every operation of the FTP client returns one; it is success or exactly one reason.
// - kNoSuchFile only when the server does not hold a file of that name. Servers answer
//   550 both for a missing name and for a name that the account may not change, so a 550
//   to a delete or rename counts as "no such file" only once the server has confirmed
//   that it has no file of that name; otherwise it is kRefused. A directory is not a file.
// - kBadName is found before the server is asked anything, and so is a missing or
//   unreadable source of an upload (kLocalFileError); a download whose bytes cannot be
//   written or put in place is a kLocalFileError too.
// - kRangeRefused: a download from an offset could not start there: the offset lies past
//   the file's end, or the server does not take REST. The file itself may well be there;
//   a whole download is the way on.
// - kNotAvailable: this client cannot do the operation soundly where it runs; no request
//   was made (for instance the Windows client's ranged download). A whole download is the
//   way on.
// - `reply` is the server's reply code (4xx or 5xx) that came with the failure; 0 when the
//   failure brought none (no answer, a connection that broke, a local failure) and for
//   success.
// - It converts to bool explicitly, so `if (!link.GetFile(name))` asks "did it fail?".
#pragma once

namespace platform {

// Why an FTP operation did not succeed.
enum class FtpStatus {
  kSuccess,
  kNoSuchFile,      // the server's 550 for a name it does not hold (RETR, SIZE, MDTM, DELE, RNFR)
  kRefused,         // any other 4xx/5xx reply: permission, login refused (530), disk full ...
  kConnectionLost,  // could not connect, or the connection broke / the server closed it (421)
  kTimedOut,        // the server did not answer in time
  kBadName,         // a name that is not a plain file name; no request was made
  kLocalFileError,  // the local side failed: missing/unreadable source, cannot write target
  kRangeRefused,    // a download could not start at the offset: past the end, or no REST
  kNotAvailable,    // this client cannot do the operation here; no request was made
};

struct FtpResult {
  FtpStatus status = FtpStatus::kSuccess;
  int reply = 0;  // the server's last reply code when it gave one (550, 530, 421 ...), else 0
  bool ok() const { return status == FtpStatus::kSuccess; }
  explicit operator bool() const { return ok(); }
  static FtpResult Success() { return {}; }
  static FtpResult Failure(FtpStatus status, int reply = 0) { return {status, reply}; }
  friend bool operator==(const FtpResult&, const FtpResult&) = default;
};

// A few words for a person: "no such file", "refused", "connection lost", "timed out",
// "bad name", "local file error", "range refused", "not available" ("" for success).
const char* FtpStatusText(FtpStatus status);

}  // namespace platform

// What a failed request of the Windows FTP client says: about its connection, for the
// client's own conduct, and to the caller, as an FtpResult.
//
// Rules:
// - A failure is the server's answer only when it proves one: WinINet's extended error with
//   a reply that came during the request (a reply text other than the one before it, with a
//   4xx or 5xx code), or kRefusedByReply. A 421 says that the server closes the connection:
//   the connection is lost.
// - Wine reports a connection that the server closed or reset, and a reply that never came,
//   as the same extended error with the text of an earlier reply. Such a failure that came
//   promptly is checked by a NOOP on the same connection: an answer makes it a refusal, a
//   NOOP that fails promptly too makes the connection lost. One that came only after a wait
//   is a time-out and gets no NOOP: a silent server would only make the program wait again.
// - A time-out leaves the connection out of step, since a late answer would be taken for the
//   next request's. Any other network error means the connection is lost; an error of no
//   network kind is the local side's (the file of a transfer could not be read or written).
#pragma once

#include "platform/win/windows_api.h"

#include <wininet.h>

#include <chrono>
#include <string>

#include "platform/ftp_result.h"

namespace platform::win {

// What a failed request says about its connection.
enum class Failure {
  kRefused,    // the server said no (a missing file, no permission): the connection is fine
  kLost,       // the connection broke or the server closed it: a new login can do it
  kOutOfStep,  // no answer in time, or an unforeseen failure: the connection cannot be
               // trusted for the next request, but repeating this one would not help
};

// A failed request: what it says about its connection, and what the caller is told.
struct FailedRequest {
  Failure connection;
  FtpResult result;
};

// The error that a request sets for a failure that the server's last reply explains though
// WinINet took the reply for success (a SIZE reply without a size, a range that the file does
// not hold): an application's own code (bit 29 set), which no system function gives.
inline constexpr DWORD kRefusedByReply = 0x20000000 | 1;

// When a request began, and the reply text that was the last one then.
struct RequestStart {
  std::chrono::steady_clock::time_point time;
  std::string reply;
};

// Taken just before a request.
RequestStart StartOfRequest();

// Judges the failure `error` of a request on `connection` that began at `start`, sending a
// NOOP on the connection where the failure proves no answer of the server (see above).
// `promptLimit` is the longest a failure may take and still have come without a wait for a
// reply. Takes the thread's last error as it is: call it right after the failed request.
FailedRequest JudgeFailure(HINTERNET connection, DWORD error, const RequestStart& start,
                           std::chrono::milliseconds promptLimit);

// Why a call failed, from its error code, without asking the server anything: for a login,
// and for a request before its connection is judged. The server's reply only counts for the
// errors that say the server answered.
FtpResult ResultOf(DWORD error);

}  // namespace platform::win

// Judging a failed request of the Windows FTP client: by its error code, by whether a reply
// came during it, by how long it took, and where none of these tells, by a NOOP.
#include "platform/win/ftp_failure.h"

#include "platform/ftp_replies.h"
#include "platform/win/ftp_commands.h"

namespace platform::win {
namespace {

// The ranges of error codes that come from the network: WinINet's own, and the socket's
// (WSAE...) that some implementations (Wine's) pass on as they are.
inline constexpr DWORD kFirstInternetError = INTERNET_ERROR_BASE;
inline constexpr DWORD kLastInternetError = INTERNET_ERROR_LAST;
inline constexpr DWORD kFirstSocketError = 10000;
inline constexpr DWORD kLastSocketError = 11999;

// The command that asks the server for nothing but an answer.
inline constexpr char kProbe[] = "NOOP";

// An error code from the network: WinINet's own, or the socket's.
bool IsNetworkError(DWORD error) {
  return (error >= kFirstInternetError && error <= kLastInternetError) ||
         (error >= kFirstSocketError && error <= kLastSocketError);
}

// Sorts the error of a failed request by its code alone. A reply of the server is a refusal
// unless it announced the end of the connection; a time-out leaves the connection out of
// step; every other network error means the connection is gone.
Failure Classify(DWORD error) {
  if (error == ERROR_NO_MORE_FILES || error == kRefusedByReply) {
    return Failure::kRefused;  // a listing without the name looked for; a reply's meaning
  }
  if (error == ERROR_INTERNET_EXTENDED_ERROR) {
    return LastReplyCode() == ftp::kReplyClosing ? Failure::kLost : Failure::kRefused;
  }
  if (error == ERROR_INTERNET_TIMEOUT) {
    return Failure::kOutOfStep;
  }
  return IsNetworkError(error) ? Failure::kLost : Failure::kOutOfStep;
}

// Whether the server replied since `start`: a reply text other than the one then, with a code.
bool RepliedSince(const RequestStart& start) {
  return LastReplyText() != start.reply && LastReplyCode() != 0;
}

// Whether the server refused the request that began at `start`: a reply that came during it,
// with a refusal's code.
bool RefusedSince(const RequestStart& start) {
  return RepliedSince(start) && ftp::IsRefusalReply(LastReplyCode());
}

// Whether so little time passed since `start` that a failure cannot have waited for a reply.
bool Prompt(const RequestStart& start, std::chrono::milliseconds promptLimit) {
  return std::chrono::steady_clock::now() - start.time < promptLimit;
}

// A NOOP on the connection after a failure that proved no answer. kRefused when the server
// answers it (the connection serves, so the failure was the server's), kOutOfStep when it
// failed by a wait that ran out, kLost when it failed at once.
Failure Probe(HINTERNET connection, std::chrono::milliseconds promptLimit) {
  const RequestStart start = StartOfRequest();
  std::string reply;
  if (SendCommand(connection, kProbe, reply)) {
    return Failure::kRefused;
  }
  const DWORD error = GetLastError();
  if (error == ERROR_INTERNET_TIMEOUT || !Prompt(start, promptLimit)) {
    return Failure::kOutOfStep;
  }
  if (error == ERROR_INTERNET_EXTENDED_ERROR && RepliedSince(start)) {
    return LastReplyCode() == ftp::kReplyClosing ? Failure::kLost : Failure::kRefused;
  }
  return Failure::kLost;
}

}  // namespace

RequestStart StartOfRequest() { return {std::chrono::steady_clock::now(), LastReplyText()}; }

FailedRequest JudgeFailure(HINTERNET connection, DWORD error, const RequestStart& start,
                           std::chrono::milliseconds promptLimit) {
  // Read before anything else is asked: the NOOP replaces the last reply.
  const FtpResult result = ResultOf(error);
  const Failure byCode = Classify(error);
  if (error != ERROR_INTERNET_EXTENDED_ERROR || byCode != Failure::kRefused ||
      RefusedSince(start)) {
    return {byCode, result};
  }
  const Failure probed =
      Prompt(start, promptLimit) ? Probe(connection, promptLimit) : Failure::kOutOfStep;
  switch (probed) {
    case Failure::kRefused:
      return {Failure::kRefused, result};
    case Failure::kLost:
      return {Failure::kLost, FtpResult::Failure(FtpStatus::kConnectionLost)};
    case Failure::kOutOfStep:
      break;
  }
  return {Failure::kOutOfStep, FtpResult::Failure(FtpStatus::kTimedOut)};
}

FtpResult ResultOf(DWORD error) {
  switch (error) {
    case ERROR_NO_MORE_FILES:  // a listing without the name looked for
      return FtpResult::Failure(FtpStatus::kNoSuchFile);
    case ERROR_INTERNET_EXTENDED_ERROR:  // a reply of the server
    case ERROR_INTERNET_LOGIN_FAILURE:
    case kRefusedByReply:
      return ftp::ResultOfReply(LastReplyCode());
    case ERROR_INTERNET_TIMEOUT:
      return FtpResult::Failure(FtpStatus::kTimedOut);
    default:
      break;
  }
  // A network error: the server could not be reached (ERROR_INTERNET_CANNOT_CONNECT,
  // ERROR_INTERNET_NAME_NOT_RESOLVED) or the connection broke. Any other error is the
  // local side's: the file of a transfer could not be read or written.
  return FtpResult::Failure(IsNetworkError(error) ? FtpStatus::kConnectionLost
                                                  : FtpStatus::kLocalFileError);
}

}  // namespace platform::win

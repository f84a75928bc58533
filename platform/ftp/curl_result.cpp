// libcurl's result codes sorted into the FTP client's reasons. The codes name what went
// wrong on the client's side (no connection, no answer in time, a local file); a refusal
// is said by the server's reply.
#include "platform/ftp/curl_result.h"

#include "platform/ftp/ftp_replies.h"

namespace platform::ftp {
namespace {

// Codes by which libcurl reports that the server turned a step down: the login, a
// command, an upload, a download, the transfer type. (The data connection of active mode
// that could not be made is a connection failure: its 425 says so.)
bool IsRefusalCode(CURLcode code) {
  switch (code) {
    case CURLE_LOGIN_DENIED:
    case CURLE_QUOTE_ERROR:
    case CURLE_UPLOAD_FAILED:
    case CURLE_FTP_COULDNT_RETR_FILE:
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_REMOTE_DISK_FULL:
    case CURLE_FTP_COULDNT_SET_TYPE:
      return true;
    default:
      return false;
  }
}

RemoteResult Failure(RemoteStatus status, int reply = 0) {
  return RemoteResult::Failure(status, reply);
}

// The reason alone, without the server's words.
RemoteResult Sorted(CURLcode code, int lastReply) {
  // libcurl gives the server's 421 (it closes the connection: too many users, or idle too
  // long) as a time-out; it is the server's answer.
  if (code == CURLE_OPERATION_TIMEDOUT && lastReply == kReplyClosing) {
    return ResultOfReply(lastReply);
  }
  switch (code) {
    case CURLE_OK:
      return RemoteResult::Success();
    // The server's 550 to SIZE, which libcurl asks before a download and in a body-less
    // request on a file: the name is not a file that the server holds.
    case CURLE_REMOTE_FILE_NOT_FOUND:
      return Failure(RemoteStatus::kNoSuchFile, IsRefusalReply(lastReply) ? lastReply : 0);
    // The server's SIZE showed that the offset of a ranged download lies past the end, or
    // it did not take REST.
    case CURLE_BAD_DOWNLOAD_RESUME:
    case CURLE_FTP_COULDNT_USE_REST:
      return Failure(RemoteStatus::kRangeRefused, IsRefusalReply(lastReply) ? lastReply : 0);
    // The server's certificate could not be verified (or TLS could not be agreed, or the
    // authority's file could not be read): the login stops before the password is sent.
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CONNECT_ERROR:
      return Failure(RemoteStatus::kNotTrusted);
    // TLS was required and the server refused AUTH TLS (or protected data connections).
    case CURLE_USE_SSL_FAILED:
      return Failure(RemoteStatus::kNoTls);
    // The server could not be reached at all.
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
      return Failure(RemoteStatus::kConnectionLost);
    // No greeting, reply or data in time, or no data connection from the server in time.
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_FTP_ACCEPT_TIMEOUT:
      return Failure(RemoteStatus::kTimedOut);
    // The downloaded bytes could not be written, or the upload's source could not be read
    // on (the read callback aborts when the file shrank or a read failed).
    case CURLE_WRITE_ERROR:
    case CURLE_READ_ERROR:
    case CURLE_ABORTED_BY_CALLBACK:
    // The client itself could not make the request.
    case CURLE_FAILED_INIT:
    case CURLE_OUT_OF_MEMORY:
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_BAD_FUNCTION_ARGUMENT:
    case CURLE_NOT_BUILT_IN:
    case CURLE_UNKNOWN_OPTION:
      return Failure(RemoteStatus::kLocalFileError);
    default:
      break;
  }
  // A refusal comes with the server's reply (530 to the login, 550 to DELE, 553 to STOR,
  // 425 when the data connection could not be made ...).
  if (IsRefusalCode(code) || IsRefusalReply(lastReply)) return ResultOfReply(lastReply);
  // No reply that says why: the connection was closed under the request (CURLE_GOT_NOTHING,
  // CURLE_SEND_ERROR, CURLE_RECV_ERROR, CURLE_PARTIAL_FILE) or the peer is not an FTP server
  // that makes sense (CURLE_WEIRD_SERVER_REPLY).
  return Failure(RemoteStatus::kConnectionLost);
}

}  // namespace

RemoteResult ResultOf(CURLcode code, long reply, std::string_view text) {
  const int lastReply = reply >= 0 && reply <= 999 ? static_cast<int>(reply) : 0;
  RemoteResult result = Sorted(code, lastReply);
  if (result.reply != 0) result.message = ServerWords(text);
  return result;
}

}  // namespace platform::ftp

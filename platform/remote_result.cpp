// The words that tell a person why an operation on the server's folder failed.
#include "platform/remote_result.h"

namespace platform {

const char* RemoteStatusText(RemoteStatus status) {
  switch (status) {
    case RemoteStatus::kSuccess:
      return "";
    case RemoteStatus::kNoSuchFile:
      return "no such file";
    case RemoteStatus::kRefused:
      return "refused";
    case RemoteStatus::kConnectionLost:
      return "connection lost";
    case RemoteStatus::kTimedOut:
      return "timed out";
    case RemoteStatus::kBadName:
      return "bad name";
    case RemoteStatus::kLocalFileError:
      return "local file error";
    case RemoteStatus::kRangeRefused:
      return "range refused";
    case RemoteStatus::kCancelled:
      return "cancelled";
    case RemoteStatus::kNotTrusted:
      return "certificate not trusted";
    case RemoteStatus::kNoTls:
      return "no TLS";
  }
  return "";  // a value outside the enumeration
}

namespace {

// The server's words, in small letters, hold `part`.
bool SaysSo(const std::string& words, std::string_view part) {
  std::string lower = words;
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower.find(part) != std::string::npos;
}

}  // namespace

// vsftpd, Pure-FTPd and pyftpdlib answer a full server with 421 and "too many"; ProFTPD
// answers 530 with "the maximum number of ... clients". A 421 of another kind (an idle
// connection closed, a server going down) is not a full server.
bool IsServerBusy(const RemoteResult& result) {
  if (result.ok() || result.reply == 0) return false;
  return SaysSo(result.message, "too many") || SaysSo(result.message, "maximum number") ||
         SaysSo(result.message, "busy");
}

std::string ReasonText(const RemoteResult& result) {
  return IsServerBusy(result) ? "server busy" : RemoteStatusText(result.status);
}

std::string ServerWords(std::string_view text) {
  const std::size_t end = text.find_first_of("\r\n");
  if (end != std::string_view::npos) text = text.substr(0, end);
  if (text.size() > kMaxServerWords) text = text.substr(0, kMaxServerWords);
  std::string words(text);
  for (char& c : words) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7f) c = '?';
  }
  while (!words.empty() && words.back() == ' ') words.pop_back();
  return words;
}

}  // namespace platform

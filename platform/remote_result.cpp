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
  }
  return "";  // a value outside the enumeration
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

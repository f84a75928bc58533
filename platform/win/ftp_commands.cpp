// FTP commands with their replies, reading an opened remote file, and listing times.
#include "platform/win/ftp_commands.h"

#include <cstddef>

namespace platform::win {
namespace {

constexpr DWORD kReadChunk = 64 * 1024;
constexpr DWORD kFirstReplyBuffer = 4096;
// FILETIME counts 100-nanosecond ticks since 1601; Unix time counts seconds since 1970.
constexpr std::int64_t kTicksPerSecond = 10 * 1000 * 1000;
constexpr std::int64_t kSecondsFrom1601To1970 = 11644473600;
// A Unix-style listing shows a year instead of the time for files older than this.
constexpr std::int64_t kHalfYearSeconds = 182 * 86400;

}  // namespace

// A reply longer than the first buffer is asked for again with the length it needs.
std::string LastReplyText() {
  DWORD length = kFirstReplyBuffer;
  for (int attempt = 0; attempt < 2; ++attempt) {
    std::string text(length, '\0');
    DWORD error = 0;
    DWORD size = length;
    if (InternetGetLastResponseInfoA(&error, text.data(), &size)) {
      text.resize(size < length ? size : length);
      return text;
    }
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || size <= length) return {};
    length = size + 1;
  }
  return {};
}

int LastReplyCode() {
  const std::string reply = LastReplyText();
  int code = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    if (i >= reply.size() || reply[i] < '0' || reply[i] > '9') return 0;
    code = code * 10 + (reply[i] - '0');
  }
  return code;
}

bool SendCommand(HINTERNET connection, const std::string& command, std::string& reply) {
  reply.clear();
  if (!FtpCommandA(connection, FALSE, FTP_TRANSFER_TYPE_BINARY, command.c_str(), 0, nullptr)) {
    return false;
  }
  reply = LastReplyText();
  return true;
}

bool ReadToEnd(HINTERNET file, const std::function<bool(const char*, DWORD)>& take,
               std::int64_t& count) {
  count = 0;
  std::string buffer(kReadChunk, '\0');
  for (;;) {
    DWORD got = 0;
    if (!InternetReadFile(file, buffer.data(), kReadChunk, &got)) return false;
    if (got == 0) return true;
    count += got;
    if (!take(buffer.data(), got)) return false;
  }
}

RemoteFileInfo InfoOf(const WIN32_FIND_DATAA& entry, std::int64_t nowSeconds) {
  RemoteFileInfo info;
  info.size = (static_cast<std::int64_t>(entry.nFileSizeHigh) << 32) | entry.nFileSizeLow;
  const std::int64_t ticks =
      (static_cast<std::int64_t>(entry.ftLastWriteTime.dwHighDateTime) << 32) |
      entry.ftLastWriteTime.dwLowDateTime;
  if (ticks == 0) return info;
  info.modified = ticks / kTicksPerSecond - kSecondsFrom1601To1970;
  const bool old = nowSeconds - info.modified > kHalfYearSeconds;
  info.modifiedResolution = old ? kDayTime : kMinuteTime;
  // A listing that shows only the day gives a time on that day (Wine's is noon): the day's
  // start keeps the time at or before the real one.
  if (old) info.modified -= info.modified % kDayTime;
  return info;
}

}  // namespace platform::win

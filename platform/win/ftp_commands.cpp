// FTP commands with their replies, reading an opened remote file, and listing times.
#include "platform/win/ftp_commands.h"


namespace platform::win {
namespace {

constexpr DWORD kReadChunk = 64 * 1024;
constexpr DWORD kLongestReply = 4096;
// FILETIME counts 100-nanosecond ticks since 1601; Unix time counts seconds since 1970.
constexpr std::int64_t kTicksPerSecond = 10 * 1000 * 1000;
constexpr std::int64_t kSecondsFrom1601To1970 = 11644473600;
// A Unix-style listing shows a year instead of the time for files older than this.
constexpr std::int64_t kHalfYearSeconds = 182 * 86400;

}  // namespace

std::string LastReplyText() {
  std::string text(kLongestReply, '\0');
  DWORD error = 0;
  DWORD length = kLongestReply;
  if (!InternetGetLastResponseInfoA(&error, text.data(), &length)) return {};
  text.resize(length < kLongestReply ? length : kLongestReply);
  return text;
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

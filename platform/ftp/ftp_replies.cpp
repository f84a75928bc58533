// The meaning of the FTP server's reply codes.
#include "platform/ftp/ftp_replies.h"

#include <cstddef>

namespace platform::ftp {
namespace {

inline constexpr int kReplyNoDataConnection = 425;
inline constexpr int kReplyDataConnectionBroken = 426;
inline constexpr int kReplyFileStatus = 213;
// Far enough below the 64-bit maximum that a size accepted by the check in ParseSizeReply cannot
// overflow while its digits are added.
inline constexpr std::int64_t kMaxSize = std::int64_t{1} << 62;
inline constexpr std::int64_t kSecondsPerDay = 86400;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLineEndOrBlank(char c) { return c == ' ' || c == '\r' || c == '\n'; }

// The text after "213 ", without the trailing blanks and line ends; false for another code.
bool FileStatusValue(std::string_view reply, std::string_view& value) {
  // A matching code implies at least four characters, so reply[3] exists. "213-" opens a
  // multi-line reply and carries no value here.
  if (ReplyCode(reply) != kReplyFileStatus || reply[3] != ' ') return false;
  value = reply.substr(4);
  while (!value.empty() && IsLineEndOrBlank(value.back())) value.remove_suffix(1);
  return true;
}

// The number of `count` decimal digits at `at`; -1 when one of them is no digit.
int DigitsAt(std::string_view text, std::size_t at, std::size_t count) {
  int number = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    // The bound is tested for each digit, so a text that is too short gives -1 instead of a read
    // past its end.
    if (i >= text.size() || !IsDigit(text[i])) return -1;
    number = number * 10 + (text[i] - '0');
  }
  return number;
}

// Days from 1970-01-01 to the given date of the proleptic Gregorian calendar.
std::int64_t DaysSince1970(int year, int month, int day) {
  // Years are counted from March, which puts the leap day last; January and February belong to the
  // year before.
  const int y = month <= 2 ? year - 1 : year;
  const int era = y / 400;
  const int yearOfEra = y - era * 400;
  // The days before the month, counted from March: March gives 2 / 5 = 0, April 155 / 5 = 31, May
  // 308 / 5 = 61.
  const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // An era of 400 years has 146097 days. For 1970-01-01, y is 1969, era 4 and dayOfEra 135080:
  // 584388 + 135080 - 719468 = 0.
  return std::int64_t{era} * 146097 + dayOfEra - 719468;
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // The month must already be within 1..12, since it indexes the table.
  return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

int ReplyCode(std::string_view reply) {
  if (reply.size() < 4 || (reply[3] != ' ' && reply[3] != '-')) return 0;
  const int code = DigitsAt(reply, 0, 3);
  return code < 0 ? 0 : code;
}

bool ParseSizeReply(std::string_view reply, std::int64_t& size) {
  std::string_view value;
  if (!FileStatusValue(reply, value) || value.empty()) return false;
  std::int64_t number = 0;
  for (char c : value) {
    // Tested before the multiplication, so the number never passes kMaxSize; `size` is written
    // only on success.
    if (!IsDigit(c) || number > (kMaxSize - (c - '0')) / 10) return false;
    number = number * 10 + (c - '0');
  }
  size = number;
  return true;
}

bool ParseMdtmReply(std::string_view reply, std::int64_t& secondsSince1970) {
  std::string_view value;
  if (!FileStatusValue(reply, value) || value.size() < 14) return false;
  if (value.size() > 14 && value[14] != '.') return false;
  for (std::size_t i = 15; i < value.size(); ++i) {
    if (!IsDigit(value[i])) return false;
  }
  const int year = DigitsAt(value, 0, 4);
  const int month = DigitsAt(value, 4, 2);
  const int day = DigitsAt(value, 6, 2);
  const int hour = DigitsAt(value, 8, 2);
  const int minute = DigitsAt(value, 10, 2);
  const int second = DigitsAt(value, 12, 2);
  // The -1 that DigitsAt gives for a non-digit fails these lower bounds too. Second 60, a leap
  // second, is accepted and counts as the next minute's first.
  if (year < 1970 || month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 || minute < 0 ||
      minute > 59 || second < 0 || second > 60) {
    return false;
  }
  if (day > DaysInMonth(year, month)) return false;
  secondsSince1970 =
      DaysSince1970(year, month, day) * kSecondsPerDay + hour * 3600 + minute * 60 + second;
  return true;
}

bool IsRefusalReply(int reply) { return reply >= 400 && reply <= 599; }

RemoteResult ResultOfReply(int reply) {
  // These codes lie within 400..599 as well, so they must be picked out before the general
  // refusal.
  if (reply == kReplyClosing || reply == kReplyNoDataConnection ||
      reply == kReplyDataConnectionBroken) {
    return RemoteResult::Failure(RemoteStatus::kConnectionLost, reply);
  }
  // A 550 is kept in the result, while a code that is no refusal, such as 226, becomes 0.
  return RemoteResult::Failure(RemoteStatus::kRefused, IsRefusalReply(reply) ? reply : 0);
}

}  // namespace platform::ftp

// Ages in seconds and minutes.
#include "display/age_text.h"

namespace {

constexpr long long kMinute = 60;

long long NotNegative(long long seconds) { return seconds < 0 ? 0 : seconds; }

}  // namespace

std::string AgeText(long long seconds) {
  const long long age = NotNegative(seconds);
  if (age < kMinute) return std::to_string(age) + " s";
  // Integer division drops the rest: 119 seconds read "1 min".
  return std::to_string(age / kMinute) + " min";
}

std::string ChangeText(long long seconds) {
  const long long age = NotNegative(seconds);
  // Tested before the other wording, so 599 seconds give "updated 9 min ago" and 600 give "no
  // change for 10 min".
  if (age >= kStaleSeconds) return "no change for " + std::to_string(age / kMinute) + " min";
  return "updated " + AgeText(age) + " ago";
}

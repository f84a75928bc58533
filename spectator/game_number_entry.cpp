// Parsing the typed game number: strict about the form, so that "12abc" or a number too
// large for int is never taken for some other game.
#include "spectator/game_number_entry.h"

#include <climits>
#include <cstddef>
#include <cstdint>

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipBlanks(const std::string& line, std::size_t at) {
  while (at < line.size() && IsBlank(line[at])) ++at;
  return at;
}

}  // namespace

bool IsBlankEntry(const std::string& line) { return SkipBlanks(line, 0) == line.size(); }

int GameNumberFromEntry(const std::string& line) {
  std::size_t at = SkipBlanks(line, 0);
  bool negative = false;
  if (at < line.size() && (line[at] == '+' || line[at] == '-')) {
    negative = line[at] == '-';
    ++at;
  }
  if (at == line.size() || !IsDigit(line[at])) return 0;
  // The magnitude is held within INT_MAX + 1, the largest that a negative int can take.
  const std::int64_t limit = static_cast<std::int64_t>(INT_MAX) + (negative ? 1 : 0);
  std::int64_t magnitude = 0;
  for (; at < line.size() && IsDigit(line[at]); ++at) {
    magnitude = magnitude * 10 + (line[at] - '0');
    if (magnitude > limit) return 0;
  }
  if (SkipBlanks(line, at) != line.size()) return 0;
  return static_cast<int>(negative ? -magnitude : magnitude);
}

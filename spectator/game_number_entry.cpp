// Parsing the typed game number: strict about the form, so that "12abc", "-5" or a number
// too large for int is never taken for some other game.
#include "spectator/game_number_entry.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The result equals `line.size()` when only blanks remain, which is how the callers test that
// nothing else follows.
std::size_t SkipBlanks(const std::string& line, std::size_t at) {
  while (at < line.size() && IsBlank(line[at])) ++at;
  return at;
}

}  // namespace

bool IsBlankEntry(const std::string& line) { return SkipBlanks(line, 0) == line.size(); }

int GameNumberFromEntry(const std::string& line) {
  std::size_t at = SkipBlanks(line, 0);
  if (at == line.size() || !IsDigit(line[at])) return 0;
  std::int64_t number = 0;
  for (; at < line.size() && IsDigit(line[at]); ++at) {
    number = number * 10 + (line[at] - '0');
    // Testing after each digit keeps the 64-bit value from overflowing however long the line is:
    // "2147483648" gives 0 at its tenth digit.
    if (number > INT_MAX) return 0;
  }
  // For "12 7" the digits end at index 2 and the blanks at 3, short of the size 4, so the entry is
  // refused.
  if (SkipBlanks(line, at) != line.size()) return 0;
  return static_cast<int>(number);
}

bool IsLeaveEntry(const std::string& line) {
  const std::size_t at = SkipBlanks(line, 0);
  if (at == line.size()) return false;
  const char c = line[at];
  const bool leaveKey = c == 'b' || c == 'B' || c == 'q' || c == 'Q' || c == '\x1b';
  // `at` is below the size here, so `at + 1` is at most the size: "q" passes, "quit" stops at its
  // "u".
  return leaveKey && SkipBlanks(line, at + 1) == line.size();
}

std::string EntryShown(const std::string& line) {
  std::size_t first = SkipBlanks(line, 0);
  std::size_t end = line.size();
  while (end > first && IsBlank(line[end - 1])) --end;
  return line.substr(first, end - first);
}

// The down and the distance to go, read from the play text.
#include "pbp/down_and_distance.h"

#include <string_view>

#include "pbp/keywords.h"
#include "pbp/text_search.h"

namespace {

namespace words = pbp::keywords;

// The down words in the order they are tried; the down is the word's number, 1 to 4.
constexpr std::string_view kDownWords[] = {words::kFirstDown, words::kSecondDown, words::kThirdDown,
                                           words::kFourthDown};
constexpr int kDownCount = 4;

// The characters at the end of the distance text that are not part of the distance.
constexpr long long kDistanceTail = 8;
// The number of characters of the distance itself.
constexpr long long kDistanceWidth = 2;

// The text from the first down word on (words tried in their fixed order), past a "!",
// past one leading newline; nothing when the text has no down word.
std::optional<std::string> CutToDown(const std::string& playText) {
  for (const std::string_view word : kDownWords) {
    const auto found = playText.find(word);
    if (found == std::string::npos) continue;
    std::string text = playText.substr(found);
    const auto bang = text.find(words::kExclamation);
    if (bang != std::string::npos) text.erase(0, bang + words::kExclamation.size());
    if (!text.empty() && text.front() == '\n') text.erase(0, 1);
    return text;
  }
  return std::nullopt;
}

// The down number that decides where the distance's prefix starts: each down word found
// in turn cuts the text to the length of the word and one more character, and the last
// cut decides; 0 when none is found. `shown` becomes what is left of the text.
int CutDown(std::string text, std::string& shown) {
  int number = 0;
  for (int i = 0; i < kDownCount; ++i) {
    if (pbp::Contains(text, kDownWords[i])) {
      text = pbp::KeepFront(text, static_cast<long long>(kDownWords[i].size()) + 1);
      number = i + 1;
    }
  }
  shown = text;
  return number;
}

// The down that the panel shows: the down word left in the cut text, 0 when none is.
int ShownDown(const std::string& shown) {
  for (int i = 0; i < kDownCount; ++i) {
    if (pbp::Contains(shown, kDownWords[i])) return i + 1;
  }
  return 0;
}

// The distance: "GOAL", or the one or two characters before the text's last eight, once
// the "<down> and" prefix is cut.
std::string ReadDistance(std::string text, int downNumber) {
  if (pbp::Contains(text, words::kGoal)) return kGoalToGo;
  const auto andAt = text.find(words::kAnd);
  if (andAt == std::string::npos) return std::string();
  const long long q = static_cast<long long>(andAt);
  // The "<down> and" prefix starts at the down word, a blank before "and": six characters
  // before it for "First" and "Third", seven otherwise.
  const long long first = q - ((downNumber == 1 || downNumber == 3) ? 6 : 7);
  if (first < 0) return std::string();
  const long long prefix = q + static_cast<long long>(words::kAnd.size());
  text = pbp::Slice(text, 0, first) + pbp::DropFront(text, first + prefix);
  text = pbp::KeepFront(text, static_cast<long long>(text.size()) - kDistanceTail);
  if (static_cast<long long>(text.size()) > kDistanceWidth) {
    text = pbp::DropFront(text, static_cast<long long>(text.size()) - kDistanceWidth);
    if (text.front() == ' ') text.erase(0, 1);
  }
  return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The distance that follows "<Down> and " at the start of `rest`, or nothing; in a play
// the number must be followed by its unit.
std::optional<std::string> DistanceAt(std::string_view rest, DownStatement statement) {
  if (rest.starts_with(words::kGoal)) return std::string(kGoalToGo);
  std::size_t digits = 0;
  while (digits < rest.size() && IsDigit(rest[digits])) ++digits;
  if (digits == 0) return std::nullopt;
  const std::string_view unit = rest.substr(digits);
  if (statement == DownStatement::kInPlay && !unit.starts_with(words::kYardsToGo) &&
      !unit.starts_with(words::kToGo)) {
    return std::nullopt;
  }
  if (digits == 1) return " " + std::string(rest.substr(0, 1));
  return std::string(rest.substr(digits - kDistanceWidth, kDistanceWidth));
}

}  // namespace

std::optional<DownAndDistance> ReadStatedDownAndDistance(std::string_view text,
                                                         DownStatement statement) {
  std::optional<DownAndDistance> found;
  std::size_t foundAt = std::string_view::npos;
  for (int down = 1; down <= kDownCount; ++down) {
    const std::string_view word = kDownWords[down - 1];
    for (auto at = text.find(word); at != std::string_view::npos && at < foundAt;
         at = text.find(word, at + 1)) {
      const std::string_view rest = text.substr(at + word.size());
      if (!rest.starts_with(words::kDownAnd)) continue;
      const std::optional<std::string> distance =
          DistanceAt(rest.substr(words::kDownAnd.size()), statement);
      if (!distance) continue;
      found = DownAndDistance{down, *distance};
      foundAt = at;
      break;
    }
  }
  return found;
}

std::optional<DownAndDistance> ReadDownAndDistance(const std::string& playText) {
  if (auto stated = ReadStatedDownAndDistance(playText, DownStatement::kInPlay)) return stated;
  const std::optional<std::string> text = CutToDown(playText);
  if (!text) return std::nullopt;
  std::string shown;
  const int downNumber = CutDown(*text, shown);
  return DownAndDistance{ShownDown(shown), ReadDistance(*text, downNumber)};
}

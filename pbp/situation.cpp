// Telling a situation paragraph from a play, and the down and distance it states.
#include "pbp/situation.h"

#include "pbp/byte_filter.h"
#include "pbp/keywords.h"
#include "pbp/text_search.h"

namespace {

namespace words = pbp::keywords;

constexpr std::string_view kDownWords[] = {words::kFirstDown, words::kSecondDown, words::kThirdDown,
                                           words::kFourthDown};

// The number of characters the distance takes on the panel.
constexpr std::size_t kDistanceWidth = 2;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// True when the game clock's "<digits>:<two digits> " stands just before `left`.
bool ClockBefore(std::string_view text, std::size_t left) {
  if (left < 5) return false;
  return text[left - 1] == ' ' && IsDigit(text[left - 2]) && IsDigit(text[left - 3]) &&
         text[left - 4] == ':' && IsDigit(text[left - 5]);
}

bool HoldsGameClock(std::string_view text) {
  for (auto left = text.find(words::kLeft); left != std::string_view::npos;
       left = text.find(words::kLeft, left + 1)) {
    if (ClockBefore(text, left)) return true;
  }
  return false;
}

// The distance that follows "<Down> and " at the start of `rest`, or nothing.
std::optional<std::string> DistanceAt(std::string_view rest) {
  if (rest.starts_with(words::kGoal)) return std::string(kGoalToGo);
  std::size_t digits = 0;
  while (digits < rest.size() && IsDigit(rest[digits])) ++digits;
  if (digits == 0) return std::nullopt;
  if (digits == 1) return " " + std::string(rest.substr(0, 1));
  return std::string(rest.substr(digits - kDistanceWidth, kDistanceWidth));
}

}  // namespace

namespace pbp {

bool IsSituation(std::string_view paragraph) {
  return Contains(paragraph, words::kScore) && HoldsGameClock(paragraph);
}

bool IsPlay(std::string_view paragraph) {
  for (const char c : paragraph) {
    if (IsPrintable(static_cast<unsigned char>(c))) return !IsSituation(paragraph);
  }
  return false;
}

std::optional<DownAndDistance> ReadSituationDownAndDistance(std::string_view situation) {
  std::optional<DownAndDistance> found;
  std::size_t foundAt = std::string_view::npos;
  for (int down = 1; down <= 4; ++down) {
    const std::string_view word = kDownWords[down - 1];
    for (auto at = situation.find(word); at != std::string_view::npos && at < foundAt;
         at = situation.find(word, at + 1)) {
      std::string_view rest = situation.substr(at + word.size());
      if (!rest.starts_with(words::kDownAnd)) continue;
      const std::optional<std::string> distance = DistanceAt(rest.substr(words::kDownAnd.size()));
      if (!distance) continue;
      found = DownAndDistance{down, *distance};
      foundAt = at;
      break;
    }
  }
  return found;
}

std::string AsClosedParagraph(const std::string& paragraph) {
  return WithTrailingLineFeedsAtMost(paragraph, 0) + "\n\n";
}

}  // namespace pbp

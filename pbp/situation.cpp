// Telling a situation paragraph from a play, and the down and distance it states.
#include "pbp/situation.h"

#include "pbp/byte_filter.h"
#include "pbp/keywords.h"
#include "pbp/text_search.h"

namespace {

namespace words = pbp::keywords;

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
  return ReadStatedDownAndDistance(situation, DownStatement::kInSituation);
}

std::string AsClosedParagraph(const std::string& paragraph) {
  return WithTrailingLineFeedsAtMost(paragraph, 0) + "\n\n";
}

}  // namespace pbp

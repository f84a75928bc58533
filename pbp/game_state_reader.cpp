// Quarter, game clock and score, read from the previous block: the paragraph before the
// latest play. Each reader hands back the value passed in when its keyword is missing.
#include <algorithm>

#include "pbp/keywords.h"
#include "pbp/log_reader.h"
#include "pbp/text_ranges.h"
#include "pbp/text_search.h"
#include "pbp/value_limits.h"

namespace {

namespace words = pbp::keywords;

// The quarter words, tested in this order; the first one present decides.
struct QuarterWord {
  std::string_view word;
  int quarter;
};
constexpr QuarterWord kQuarterWords[] = {{words::kFirstQuarter, 1},
                                         {words::kSecondQuarter, 2},
                                         {words::kThirdQuarter, 3},
                                         {words::kFourthQuarter, 4},
                                         {words::kOvertime, 5}};

// Where the clock stands: it ends two places before "left" and is five characters long.
constexpr long long kClockOffset = 6;
constexpr long long kClockLength = 5;

// "score" and the four characters after it (" is ") come before the score text.
constexpr std::size_t kScorePrefixLength = words::kScore.size() + 4;

}  // namespace

int LogReader::ReadQuarter(const LogBlocks& blocks, int quarter) const {
  const auto left = blocks.previous.find(words::kLeft);
  if (left == std::string::npos) return quarter;
  const std::string_view rest = std::string_view(blocks.previous).substr(left);
  for (const auto& candidate : kQuarterWords) {
    if (pbp::Contains(rest, candidate.word)) return candidate.quarter;
  }
  return quarter;
}

// When "left" stands too near the block's start for the whole window, the window is
// clipped at the start: only the characters that exist before the one ahead of "left"
// are taken.
std::string LogReader::ReadClock(const LogBlocks& blocks, const std::string& clock) const {
  const auto left = blocks.previous.find(words::kLeft);
  if (left == std::string::npos) return clock;
  const long long first = static_cast<long long>(left) - kClockOffset;
  std::string text = pbp::Slice(blocks.previous, first, first + kClockLength);
  if (!text.empty() && text.front() == '\n') text.erase(0, 1);
  return text;
}

namespace pbp {

// No more of the block than one title row is taken: the screen shows no more.
std::optional<TextRange> ScoreRange(std::string_view previousBlock) {
  const auto found = previousBlock.find(words::kScore);
  if (found == std::string_view::npos) return std::nullopt;
  const std::size_t first = std::min(found + kScorePrefixLength, previousBlock.size());
  return TextRange{first, first + std::min(kScoreLimit, previousBlock.size() - first)};
}

}  // namespace pbp

std::string LogReader::ReadScore(const LogBlocks& blocks, const std::string& score) const {
  const std::optional<pbp::TextRange> range = pbp::ScoreRange(blocks.previous);
  if (!range) return score;
  std::string text = blocks.previous.substr(range->first, range->last - range->first);
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

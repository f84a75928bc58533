// Quarter, game clock and score, read from the previous block: the paragraph before the
// latest play. Each reader hands back the value passed in when its keyword is missing.
#include <algorithm>

#include "pbp/block_extractor.h"
#include "pbp/log_reader.h"
#include "pbp/text_search.h"

namespace {

// The quarter words, tested in this order; the first one present decides.
struct QuarterWord {
  const char* word;
  int quarter;
};
constexpr QuarterWord kQuarterWords[] = {
    {"first", 1}, {"second", 2}, {"third", 3}, {"fourth", 4}, {"overtime", 5}};

// Where the clock stands: it ends two places before "left" and is five characters long.
constexpr long long kClockOffset = 6;
constexpr long long kClockLength = 5;

// "score" and the four characters after it (" is ") come before the score text.
constexpr long long kScorePrefixLength = 9;

}  // namespace

int LogReader::ReadQuarter(std::string fileName, int quarter) const {
  const auto blocks = pbp::ReadLogBlocks(fileName);
  if (!blocks) return 1;
  const auto left = blocks->previous.find("left");
  if (left == std::string::npos) return quarter;
  const std::string rest = blocks->previous.substr(left);
  for (const auto& candidate : kQuarterWords) {
    if (pbp::Contains(rest, candidate.word)) return candidate.quarter;
  }
  return quarter;
}

// When "left" stands too near the block's start for the whole window, the window is
// clipped at the start: only the characters that exist before the one ahead of "left"
// are taken.
std::string LogReader::ReadClock(std::string fileName, std::string clock) const {
  const auto blocks = pbp::ReadLogBlocks(fileName);
  if (!blocks) return "0:00";
  const auto left = blocks->previous.find("left");
  if (left == std::string::npos) return clock;
  const long long first = static_cast<long long>(left) - kClockOffset;
  std::string text = pbp::Slice(blocks->previous, first, first + kClockLength);
  if (!text.empty() && text.front() == '\n') text.erase(0, 1);
  return text;
}

std::string LogReader::ReadScore(std::string fileName, std::string score) const {
  const auto blocks = pbp::ReadLogBlocks(fileName);
  if (!blocks) return std::string();
  const auto found = blocks->previous.find("score");
  if (found == std::string::npos) return score;
  std::string text =
      pbp::DropFront(blocks->previous, static_cast<long long>(found) + kScorePrefixLength);
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

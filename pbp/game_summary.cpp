// The one pass over a whole log: each paragraph in turn read as the newest one, the big
// plays and the latest plays kept in lists of bounded length.
#include "pbp/game_summary.h"

#include <algorithm>
#include <deque>
#include <fstream>

#include "pbp/paragraph_splitter.h"
#include "pbp/scoreboard_reading.h"
#include "pbp/situation.h"
#include "pbp/text_search.h"
#include "pbp/value_limits.h"

namespace {

// Bytes read from the log per step.
constexpr std::size_t kReadSize = 64 * 1024;

std::string ListLine(std::string_view text) {
  std::string line(pbp::FirstLine(text));
  pbp::CutToCharacters(line, pbp::kLineLimit);
  return line;
}

// The newest entries of a list, up to a count, and how many were let go.
template <typename Entry>
class Latest {
 public:
  explicit Latest(std::size_t keep) : keep_(std::min(keep, pbp::kMostListed)) {}

  void Add(Entry entry) {
    entries_.push_back(std::move(entry));
    if (entries_.size() > keep_) {
      entries_.pop_front();
      ++dropped_;
    }
  }
  std::size_t size() const { return entries_.size(); }
  std::vector<Entry> Entries() const { return {entries_.begin(), entries_.end()}; }
  std::size_t dropped() const { return dropped_; }

 private:
  std::size_t keep_;
  std::deque<Entry> entries_;
  std::size_t dropped_ = 0;
};

// Follows the log paragraph by paragraph as a spectator seeing each one would.
class SummaryPass {
 public:
  SummaryPass(std::size_t keepScoring, std::uint64_t sinceOffset, std::size_t keepLatest)
      : scoring_(keepScoring), sinceOffset_(sinceOffset), latest_(keepLatest) {}

  // Reads the log as it stood with `paragraph` as its newest paragraph.
  void Take(pbp::Paragraph&& paragraph) {
    const std::uint64_t offset = paragraph.offset;
    MoveOn(std::move(paragraph));
    ScoreboardReading reading = pbp::ReadScoreboardBlocks(blocks_, held_);
    if (reading.situation) {
      record_.TakeSituation(blocks_.last, blocks_.letters.last, reading.state.quarter,
                            reading.state.clock);
    } else if (pbp::IsPlay(blocks_.last)) {
      record_.TakePlay(reading.filteredPlayText, blocks_.letters.last, reading.state.quarter,
                       reading.state.clock);
    }
    for (pbp::ScoringPlay& play : record_.TakeComplete()) scoring_.Add(std::move(play));
    if (pbp::IsPlay(blocks_.last)) {
      ++plays_;
      if (offset >= sinceOffset_) ++newPlays_;
      latest_.Add(ListLine(reading.state.playText));
    }
    held_ = std::move(reading.state);
  }

  pbp::GameSummary Summary() const {
    pbp::GameSummary summary;
    summary.logFound = true;
    // The plays still waiting for the situation after them come last, as they stand.
    Latest<pbp::ScoringPlay> scoring = scoring_;
    for (pbp::ScoringPlay& play : record_.Open()) scoring.Add(std::move(play));
    summary.scoring = scoring.Entries();
    summary.earlierScoring = scoring.dropped();
    summary.latestPlays = latest_.Entries();
    const std::size_t qualified = std::max(newPlays_, std::min(plays_, pbp::kLatestPlaysAtLeast));
    const std::size_t kept = std::min(qualified, summary.latestPlays.size());
    summary.latestPlays.erase(summary.latestPlays.begin(),
                              summary.latestPlays.end() - static_cast<std::ptrdiff_t>(kept));
    summary.earlierLatest = qualified - kept;
    return summary;
  }

 private:
  // The newest paragraph becomes the last block as a refresh would cut it, without the
  // blank line that the next paragraph brought; the one before gets that line back.
  void MoveOn(pbp::Paragraph&& newest) {
    blocks_.earlier = std::move(blocks_.previous);
    blocks_.previous = std::move(blocks_.last);
    if (!blocks_.previous.empty()) blocks_.previous.push_back('\n');
    blocks_.last = pbp::WithTrailingLineFeedsAtMost(std::move(newest.text), 1);
    blocks_.letters.earlier = std::move(blocks_.letters.previous);
    blocks_.letters.previous = std::move(blocks_.letters.last);
    blocks_.letters.last = std::move(newest.letters);
  }

  pbp::ScoringRecord record_;
  Latest<pbp::ScoringPlay> scoring_;
  std::uint64_t sinceOffset_;
  Latest<std::string> latest_;
  std::size_t plays_ = 0;     // play paragraphs so far
  std::size_t newPlays_ = 0;  // of them, those that began at or after sinceOffset_
  LogBlocks blocks_;          // the newest paragraphs, as a refresh would cut them
  ScoreboardState held_;
};

}  // namespace

namespace pbp {

GameSummary ReadGameSummary(const std::string& fileName, std::size_t keepScoring,
                            std::uint64_t sinceOffset, std::size_t keepLatest) {
  std::ifstream stream(fileName, std::ios::in | std::ios::binary);
  if (!stream.is_open()) return GameSummary{};
  SummaryPass pass(keepScoring, sinceOffset, keepLatest);
  try {
    ParagraphSplitter splitter;
    const auto take = [&pass](Paragraph&& paragraph) { pass.Take(std::move(paragraph)); };
    std::string chunk(kReadSize, '\0');
    while (stream.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) ||
           stream.gcount() > 0) {
      splitter.Feed(std::string_view(chunk.data(), static_cast<std::size_t>(stream.gcount())),
                    take);
    }
    take(splitter.Finish());
  } catch (...) {
    // What was read so far stands; a log that cannot be read further is no failure.
  }
  return pass.Summary();
}

}  // namespace pbp

// The whole game in one pass, for the catch-up view: the scores and turnovers so far and
// the plays that arrived lately.
//
// The log is read once, from its first byte to its last, paragraph by paragraph, with
// memory that does not grow with the log. After each paragraph the scoreboard's own
// reading (ReadScoreboardBlocks) is applied to the log as it stood then, holding the
// values of the paragraph before: a play is a big play when the scoreboard showed its
// banner to a spectator watching at that moment, and the scores and turnovers are told
// from those plays and the situations around them (scoring_record.h). Paragraphs are read
// within kParagraphLimit, as by the scoreboard.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "pbp/scoring_record.h"

namespace pbp {

// The most entries a list holds, whatever the caller asks for: more rows than any
// screen has.
inline constexpr std::size_t kMostListed = 100;

// The plays that arrived since a refresh, at the least: the newest this many.
inline constexpr std::size_t kLatestPlaysAtLeast = 3;

struct GameSummary {
  // False when the log cannot be opened; then everything else is empty.
  bool logFound = false;
  // The latest scores and turnovers, oldest first, and how many came before them.
  std::vector<ScoringPlay> scoring;
  std::size_t earlierScoring = 0;
  // The first lines of the latest plays (not situations), oldest first, and how many of
  // the plays that qualified came before them.
  std::vector<std::string> latestPlays;
  std::size_t earlierLatest = 0;
};

// Reads the named log in one pass. Keeps the latest `keepScoring` scores and turnovers. The latest
// plays are those whose paragraph begins at byte `sinceOffset` or later (pass the size
// the log had at the previous refresh), and in any case the last kLatestPlaysAtLeast
// plays; of them the newest `keepLatest` are kept. Both counts are capped at kMostListed;
// every line is cut to kLineLimit characters.
GameSummary ReadGameSummary(const std::string& fileName, std::size_t keepScoring,
                            std::uint64_t sinceOffset, std::size_t keepLatest);

}  // namespace pbp

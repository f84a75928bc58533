// The game summary of the log, in the catch-up view's terms.
#include "spectator/catch_up_reading.h"

#include "pbp/game_summary.h"

namespace spectator {

CatchUpReading ReadCatchUp(const std::string& logName, std::int64_t sinceOffset) {
  // As many of each list as any screen can show; the view says how many came before.
  const pbp::GameSummary summary = pbp::ReadGameSummary(
      logName, pbp::kMostListed, static_cast<std::uint64_t>(sinceOffset < 0 ? 0 : sinceOffset),
      pbp::kMostListed);
  CatchUpReading reading;
  for (const pbp::ScoringPlay& play : summary.scoring) {
    reading.bigPlays.push_back(
        BigPlayEntry{play.quarter, play.clock, play.bigPlay, play.team, play.firstLine, play.score});
  }
  reading.earlierBigPlays = static_cast<long long>(summary.earlierScoring);
  reading.latestPlays = summary.latestPlays;
  reading.earlierLatest = static_cast<long long>(summary.earlierLatest);
  return reading;
}

}  // namespace spectator

// The newest whole situation paragraph of a log's end, read as the scoreboard reads it.
#include "pbp/latest_situation.h"

#include "pbp/keywords.h"
#include "pbp/paragraph_splitter.h"
#include "pbp/scoreboard_reading.h"
#include "pbp/situation.h"
#include "pbp/text_search.h"

namespace pbp {

namespace {

std::optional<GameSituation> ReadLatest(std::string_view tail, std::uint64_t tailOffset) {
  std::optional<Paragraph> latest;
  bool final = false;
  const auto note = [&latest, &final](Paragraph&& paragraph) {
    if (!paragraph.fromStart) return;
    if (IsSituation(paragraph.text)) {
      latest = std::move(paragraph);
      final = false;
    } else if (Contains(paragraph.text, keywords::kGameOver)) {
      final = true;
    }
  };
  ParagraphSplitter splitter(tailOffset);
  splitter.Feed(tail, note);
  note(splitter.Finish());
  if (!latest) return std::nullopt;
  const ScoreboardReading reading = ReadScoreboardBlocks(
      LogBlocks{std::move(latest->text), "", "", {std::move(latest->letters), {}, {}}},
      ScoreboardState{});
  return GameSituation{reading.state.score, reading.state.quarter, reading.state.clock, final};
}

}  // namespace

std::optional<GameSituation> LatestSituation(std::string_view tail, std::uint64_t tailOffset) {
  try {
    return ReadLatest(tail, tailOffset);
  } catch (...) {
    return std::nullopt;  // out of memory: as if the tail held no situation
  }
}

}  // namespace pbp

// One refresh's reading: the log opened and cut once, every reader on the same blocks.
#include "pbp/scoreboard_reading.h"

#include <algorithm>
#include <fstream>

#include "pbp/earlier_plays.h"
#include "pbp/keywords.h"
#include "pbp/log_reader.h"
#include "pbp/possession.h"
#include "pbp/shown_values.h"
#include "pbp/situation.h"
#include "pbp/text_search.h"
#include "pbp/value_limits.h"

namespace {

// The readers in the order score, quarter, clock, play text, each given its held value,
// then the ball spot, the big play and the down and distance. The score is kept as shown.
ScoreboardReading ReadPlay(const LogBlocks& blocks, const ScoreboardState& held) {
  const LogReader reader;
  ScoreboardReading reading;
  reading.state.score = pbp::ShownScore(blocks.previous, blocks.letters.previous, held.score);
  reading.state.quarter = reader.ReadQuarter(blocks, held.quarter);
  reading.state.clock = reader.ReadClock(blocks, held.clock);
  reading.filteredPlayText = reader.ReadPlayText(blocks);
  reading.state.playText = pbp::ShownPlayText(blocks.last, blocks.letters.last);
  reading.ballSpot = reader.ReadBallSpot(blocks);
  reading.bigPlay = FindBigPlay(reading.filteredPlayText);
  reading.downAndDistance = ReadDownAndDistance(reading.filteredPlayText);
  return reading;
}

// A block's text and its dropped letters.
struct BlockText {
  std::string text;
  pbp::ShownLetters letters;
};

// The newest play before the situation in the last block, as it read when it was the
// newest paragraph; nothing when the blocks hold no play before it.
std::optional<BlockText> NewestPlay(const LogBlocks& blocks) {
  const std::pair<const std::string*, const pbp::ShownLetters*> candidates[] = {
      {&blocks.previous, &blocks.letters.previous}, {&blocks.earlier, &blocks.letters.earlier}};
  for (const auto& [block, letters] : candidates) {
    if (pbp::IsPlay(*block))
      return BlockText{pbp::WithTrailingLineFeedsAtMost(*block, 1), *letters};
    if (!pbp::IsSituation(*block)) break;
  }
  return std::nullopt;
}

// The situation read as the block before a play, with the newest play (or else the
// situation itself) as the play text.
ScoreboardReading ReadSituation(const LogBlocks& blocks, const ScoreboardState& held) {
  const LogReader reader;
  std::optional<BlockText> play = NewestPlay(blocks);
  LogBlocks beforePlay{
      play ? std::move(play->text) : blocks.last,
      pbp::AsClosedParagraph(blocks.last),
      "",
      {play ? std::move(play->letters) : blocks.letters.last, blocks.letters.last, {}}};
  const std::string& situation = beforePlay.previous;
  ScoreboardReading reading;
  reading.state.score =
      pbp::ShownScore(beforePlay.previous, beforePlay.letters.previous, held.score);
  reading.state.quarter = reader.ReadQuarter(beforePlay, held.quarter);
  reading.state.clock = reader.ReadClock(beforePlay, held.clock);
  reading.filteredPlayText = reader.ReadPlayText(beforePlay);
  reading.state.playText = pbp::ShownPlayText(beforePlay.last, beforePlay.letters.last);
  // No play after it yet: the yard line moved by no yards.
  beforePlay.last.clear();
  reading.ballSpot = reader.ReadBallSpot(beforePlay);
  reading.downAndDistance = pbp::ReadSituationDownAndDistance(situation);
  // The newest play's banner stays until the next play comes.
  if (play) reading.bigPlay = FindBigPlay(reading.filteredPlayText);
  reading.situation = true;
  return reading;
}

// The reading of blocks whose last one ends in one line feed at most.
ScoreboardReading ReadNewest(const LogBlocks& blocks, const ScoreboardState& held) {
  return pbp::IsSituation(blocks.last) ? ReadSituation(blocks, held) : ReadPlay(blocks, held);
}

bool EndsInBlankLines(const std::string& text) { return text.ends_with("\n\n"); }

// How much of the log's end is read first for each earlier play wanted: a play and its
// situation take some 300 bytes.
constexpr std::size_t kBytesPerEarlierPlay = 512;

// Whether the blocks show a play as the play text (not a situation standing for one).
bool PlayShown(const LogBlocks& blocks) {
  LogBlocks trimmed = blocks;
  trimmed.last = pbp::WithTrailingLineFeedsAtMost(std::move(trimmed.last), 1);
  return !pbp::IsSituation(trimmed.last) || NewestPlay(trimmed).has_value();
}

// The newest `count` plays of the log's end, newest first: read again twice as far back
// while too few were found, up to kEarlierPlaysBytes.
std::vector<std::string> PlaysAtEnd(std::ifstream& stream, std::size_t count) {
  std::size_t bytes = std::min(pbp::kEarlierPlaysBytes, (count + 1) * kBytesPerEarlierPlay);
  while (true) {
    std::uint64_t offset = 0;
    std::vector<std::string> plays = pbp::PlaysInTail(pbp::ReadTail(stream, bytes, offset), offset);
    if (plays.size() >= count || offset == 0 || bytes >= pbp::kEarlierPlaysBytes) {
      if (plays.size() > count) plays.resize(count);
      return plays;
    }
    bytes = std::min(pbp::kEarlierPlaysBytes, 2 * bytes);
  }
}

}  // namespace

// One open of the file: its end for the earlier plays, when some are wanted, then the cut
// of its blocks (which closes it).
ScoreboardReading ReadScoreboard(const std::string& fileName, const ScoreboardState& held,
                                 std::size_t earlierPlays) {
  std::ifstream stream;
  if (!FileExists(fileName, stream)) return ReadingWithoutLog();
  // One more than wanted: the newest may be the play text itself.
  std::vector<std::string> plays;
  if (earlierPlays > 0) plays = PlaysAtEnd(stream, earlierPlays + 1);
  const LogBlocks blocks = ExtractLastBlock(stream);
  ScoreboardReading reading = pbp::ReadScoreboardBlocks(blocks, held);
  if (!plays.empty() && PlayShown(blocks)) plays.erase(plays.begin());
  if (plays.size() > earlierPlays) plays.resize(earlierPlays);
  reading.earlierPlays = std::move(plays);
  return reading;
}

namespace pbp {

ScoreboardReading ReadScoreboardBlocks(const LogBlocks& blocks, const ScoreboardState& held) {
  // Blank lines after the newest paragraph change nothing.
  ScoreboardReading reading;
  if (EndsInBlankLines(blocks.last)) {
    LogBlocks trimmed = blocks;
    trimmed.last = WithTrailingLineFeedsAtMost(std::move(trimmed.last), 1);
    reading = ReadNewest(trimmed, held);
  } else {
    reading = ReadNewest(blocks, held);
  }
  CutToCharacters(reading.state.score, kScoreLimit);
  CutTo(reading.filteredPlayText, kPlayTextLimit);
  // The newest situation: the last block, or the one before the newest play.
  if (reading.situation) {
    reading.possession = ShownPossession(blocks.last, blocks.letters.last);
  } else if (IsSituation(blocks.previous)) {
    reading.possession = ShownPossession(blocks.previous, blocks.letters.previous);
  }
  for (const std::string* block : {&blocks.last, &blocks.previous, &blocks.earlier}) {
    if (Contains(*block, keywords::kGameOver)) reading.gameOver = true;
  }
  return reading;
}

}  // namespace pbp

ScoreboardReading ReadingWithoutLog() {
  ScoreboardReading reading;
  reading.state = {
      .quarter = kOpeningQuarter, .score = "", .clock = kOpeningClock, .playText = kWaitingText};
  reading.filteredPlayText = kWaitingText;
  reading.ballSpot = pbp::kSpotWithoutLog;
  return reading;
}

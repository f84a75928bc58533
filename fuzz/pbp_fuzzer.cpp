// Fuzz target of the play-by-play readers: any bytes as a log file. A refresh's reading
// and the whole drawn scoreboard run on it (output discarded), every reader runs on the
// raw bytes as blocks, the backward block cut must equal the forward cut whatever the
// chunk size, and the worked-out bounded cut at small limits; the forward paragraph split
// fed in pieces must give the same newest blocks; the whole-game pass and the tail reader
// run on it, and every value must stay within its bounds. The letters the filter drops
// must be the same through every cut, and every shown text valid UTF-8.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <streambuf>
#include <string>

#include "display/scoreboard.h"
#include "pbp/big_play.h"
#include "pbp/block_extractor.h"
#include "pbp/down_and_distance.h"
#include "pbp/game_summary.h"
#include "pbp/latest_situation.h"
#include "pbp/log_reader.h"
#include "pbp/paragraph_splitter.h"
#include "pbp/possession.h"
#include "pbp/scoreboard_reading.h"
#include "pbp/shown_letters.h"
#include "pbp/situation.h"
#include "pbp/utf8.h"
#include "pbp/value_limits.h"
#include "pbp/yardage.h"
#include "platform/console.h"
#include "tests/support/worked_out_cut.h"

namespace {

// Swallows everything written to it.
class NullBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

NullBuffer nullBuffer;

const std::string& LogPath() {
  static const std::string path = [] {
    std::random_device seed;
    return (std::filesystem::temp_directory_path() /
            ("gridcaster-fuzz-" + std::to_string(seed()) + ".log"))
        .string();
  }();
  return path;
}

void RemoveLog() {
  std::error_code ignored;
  std::filesystem::remove(LogPath(), ignored);
}

void Check(bool holds) {
  if (!holds) std::abort();
}

bool Same(const LogBlocks& a, const LogBlocks& b) {
  return a.last == b.last && a.previous == b.previous && a.earlier == b.earlier;
}

// The blocks as shown, with their letters.
bool SameShown(const LogBlocks& a, const LogBlocks& b) {
  return Same(a, b) && a.letters.last.Of(a.last) == b.letters.last.Of(b.last) &&
         a.letters.previous.Of(a.previous) == b.letters.previous.Of(b.previous) &&
         a.letters.earlier.Of(a.earlier) == b.letters.earlier.Of(b.earlier);
}

// The characters of a shown text, or -1 when it is not valid UTF-8.
long long Characters(std::string_view text) {
  long long characters = 0;
  for (std::size_t at = 0; at < text.size(); ++characters) {
    const std::size_t length = pbp::DecodeUtf8At(text, at).length;
    if (length == 0) return -1;
    at += length;
  }
  return characters;
}

// A shown text: valid UTF-8 of no more than `limit` characters.
bool Shown(std::string_view text, std::size_t limit) {
  const long long characters = Characters(text);
  return characters >= 0 && characters <= static_cast<long long>(limit);
}

LogBlocks CutOfTheFile(pbp::CutLimits limits) {
  std::ifstream stream;
  Check(FileExists(LogPath(), stream));
  return pbp::ExtractLastBlockWithin(stream, limits);
}

void CheckCutsAgree(const std::string& bytes) {
  std::istringstream memory(bytes);
  const LogBlocks forward = ExtractLastBlockForward(memory);
  const LogBlocks workedOut = testsupport::WorkedOutCut(bytes, pbp::kParagraphLimit);
  // Within the limit, the cut is the plain one.
  if (bytes.size() <= pbp::kParagraphLimit) Check(Same(workedOut, forward));
  for (std::size_t chunk : {std::size_t{1}, std::size_t{3}, pbp::kBackwardChunkSize}) {
    const LogBlocks cut = CutOfTheFile({.chunkSize = chunk});
    Check(Same(cut, workedOut));
    if (bytes.size() <= pbp::kParagraphLimit) Check(SameShown(cut, forward));
  }
  for (std::size_t limit : {std::size_t{1}, std::size_t{7}, std::size_t{64}}) {
    Check(Same(CutOfTheFile({.chunkSize = 5, .paragraphLimit = limit}),
               testsupport::WorkedOutCut(bytes, limit)));
  }
}

// The forward split, fed in pieces of every size from 1 to 7, ends on the same newest
// blocks as the plain cut, within the limit.
void CheckSplitAgrees(const std::string& bytes) {
  if (bytes.size() > pbp::kParagraphLimit) return;  // longer paragraphs are cut
  std::istringstream memory(bytes);
  const LogBlocks forward = ExtractLastBlockForward(memory);
  for (std::size_t piece = 1; piece <= 7; ++piece) {
    pbp::ParagraphSplitter splitter;
    LogBlocks blocks;
    const auto keep = [&blocks](pbp::Paragraph&& paragraph) {
      blocks.earlier = std::move(blocks.previous);
      blocks.previous = std::move(paragraph.text);
      blocks.letters.earlier = std::move(blocks.letters.previous);
      blocks.letters.previous = std::move(paragraph.letters);
    };
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
      splitter.Feed(std::string_view(bytes).substr(at, piece), keep);
    }
    pbp::Paragraph last = splitter.Finish();
    blocks.last = std::move(last.text);
    blocks.letters.last = std::move(last.letters);
    Check(SameShown(blocks, forward));
  }
}

// `cut`: the blocks were cut from a log, so their shown texts are valid UTF-8 (raw bytes
// taken as blocks show as they stand, within the bytes given).
void CheckReading(const ScoreboardReading& reading, bool cut = true) {
  Check(reading.state.quarter >= 1 && reading.state.quarter <= 5);
  if (cut) {
    Check(Shown(reading.state.score, pbp::kScoreLimit));
    Check(Shown(reading.state.playText, pbp::kPlayTextLimit));
    Check(Shown(reading.possession, pbp::kLineLimit));
    for (const std::string& play : reading.earlierPlays) Check(Shown(play, pbp::kPlayTextLimit));
  }
  Check(reading.filteredPlayText.size() <= pbp::kPlayTextLimit);
  if (reading.downAndDistance) {
    Check(reading.downAndDistance->down >= 0 && reading.downAndDistance->down <= 4);
  }
  // The banner is the play text's, also while a situation after the play is the newest.
  // (A play text cut at its limit may have lost the words.)
  if (reading.bigPlay && reading.filteredPlayText.size() < pbp::kPlayTextLimit) {
    Check(reading.bigPlay == FindBigPlay(reading.filteredPlayText));
  }
}

// The refresh's one read of the file, and the screen drawn from it. A reading must hold
// only values the screen can show.
void RunRefresh() {
  const ScoreboardState held{3, "old", "1:11", "held"};
  const ScoreboardReading reading = ReadScoreboard(LogPath(), held);
  CheckReading(reading);
  DrawScoreboardScreen(reading, kClassicScreen);
}

// The readers and the text-level rules also get the raw bytes, unfiltered.
void RunTextRules(const std::string& bytes) {
  const LogReader reader;
  const ScoreboardState held{3, "old", "1:11", "held"};
  for (const LogBlocks& blocks :
       {LogBlocks{bytes, bytes}, LogBlocks{bytes, ""}, LogBlocks{bytes, "", bytes}}) {
    reader.ReadScore(blocks, "old");
    reader.ReadQuarter(blocks, 3);
    reader.ReadClock(blocks, "1:11");
    reader.ReadPlayText(blocks);
    reader.ReadBallSpot(blocks);
    CheckReading(pbp::ReadScoreboardBlocks(blocks, held), false);
  }
  ParseYardage(bytes, YardageMode::YardLine);
  ParseYardage(bytes, YardageMode::PlayResult);
  FindBigPlay(bytes);
  ReadDownAndDistance(bytes);
  pbp::IsSituation(bytes);
  Check(pbp::ReadPossession(bytes).size() <= pbp::kTeamNameLimit);
  if (const auto panel = pbp::ReadSituationDownAndDistance(bytes)) {
    Check(panel->down >= 1 && panel->down <= 4 && panel->distance.size() <= 4);
  }
}

void RunWholeGame(const std::string& bytes) {
  const pbp::GameSummary summary = pbp::ReadGameSummary(LogPath(), 3, bytes.size() / 2, 4);
  Check(summary.logFound && summary.scoring.size() <= 3 && summary.latestPlays.size() <= 4);
  for (const auto& play : summary.scoring) {
    Check(Shown(play.firstLine, pbp::kLineLimit) && play.quarter >= 1 && play.quarter <= 5);
    Check(Shown(play.team, pbp::kLineLimit) && Shown(play.score, pbp::kLineLimit));
  }
  for (const auto& line : summary.latestPlays) Check(Shown(line, pbp::kLineLimit));
  for (std::uint64_t offset : {std::uint64_t{0}, std::uint64_t{1}}) {
    if (const auto situation = pbp::LatestSituation(bytes, offset)) {
      Check(situation->quarter >= 1 && situation->quarter <= 5);
      Check(Shown(situation->score, pbp::kScoreLimit));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::cout.rdbuf(&nullBuffer);
  platform::ForceEscapes(true);
  LogPath();  // built before the exit handler is registered, so it outlives the handler
  std::atexit(RemoveLog);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  {
    std::ofstream out(LogPath(), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  CheckCutsAgree(bytes);
  CheckSplitAgrees(bytes);
  RunRefresh();
  RunTextRules(bytes);
  RunWholeGame(bytes);
  return 0;
}

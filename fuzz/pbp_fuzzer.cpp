// Fuzz target of the play-by-play readers: any bytes as a log file. A refresh's reading
// and the whole drawn scoreboard run on it (output discarded), every reader runs on the
// raw bytes as blocks, and the backward block cut must equal the forward cut, whatever
// the chunk size.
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
#include "pbp/log_reader.h"
#include "pbp/scoreboard_reading.h"
#include "pbp/yardage.h"
#include "platform/console.h"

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

void CheckCutsAgree(const std::string& bytes) {
  std::istringstream memory(bytes);
  const LogBlocks forward = ExtractLastBlockForward(memory);
  for (std::size_t chunk : {std::size_t{1}, std::size_t{3}, pbp::kBackwardChunkSize}) {
    std::ifstream stream;
    if (!FileExists(LogPath(), stream)) std::abort();
    const LogBlocks backward = pbp::ExtractLastBlockInChunks(stream, chunk);
    if (backward.last != forward.last || backward.previous != forward.previous) std::abort();
  }
}

// The refresh's one read of the file, and the screen drawn from it. A reading must hold
// only values the screen can show.
void RunRefresh() {
  const ScoreboardState held{3, "old", "1:11", "held"};
  const ScoreboardReading reading = ReadScoreboard(LogPath(), held);
  if (reading.state.quarter < 1 || reading.state.quarter > 5) std::abort();
  if (reading.downAndDistance &&
      (reading.downAndDistance->down < 0 || reading.downAndDistance->down > 4)) {
    std::abort();
  }
  TheScoreboardState() = held;
  DrawScoreboard(LogPath());
}

// The readers and the text-level rules also get the raw bytes, unfiltered.
void RunTextRules(const std::string& bytes) {
  const LogReader reader;
  for (const LogBlocks& blocks : {LogBlocks{bytes, bytes}, LogBlocks{bytes, ""}}) {
    reader.ReadScore(blocks, "old");
    reader.ReadQuarter(blocks, 3);
    reader.ReadClock(blocks, "1:11");
    reader.ReadPlayText(blocks);
    reader.ReadBallSpot(blocks);
  }
  ParseYardage(bytes, YardageMode::YardLine);
  ParseYardage(bytes, YardageMode::PlayResult);
  FindBigPlay(bytes);
  ReadDownAndDistance(bytes);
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
  RunRefresh();
  RunTextRules(bytes);
  return 0;
}

// Fuzz target of the play-by-play readers: any bytes as a log file. Every reader, the
// big-play banner and the down-and-distance panel run on it (output discarded), and the
// backward block cut must equal the forward cut, whatever the chunk size.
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

#include "pbp/big_play.h"
#include "pbp/block_extractor.h"
#include "pbp/down_and_distance.h"
#include "pbp/log_reader.h"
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

void RunReaders() {
  const LogReader reader;
  const std::string& name = LogPath();
  reader.ReadScore(name, "old");
  reader.ReadQuarter(name, 3);
  reader.ReadClock(name, "1:11");
  const std::string playText = reader.ReadPlayText(name);
  reader.ReadBallSpot(name);
  if (ShowBigPlay(playText)) DrawDownAndDistance(playText);
}

// The text-level rules also get the raw bytes, unfiltered.
void RunTextRules(const std::string& bytes) {
  ParseYardage(bytes, YardageMode::YardLine);
  ParseYardage(bytes, YardageMode::PlayResult);
  ShowBigPlay(bytes);
  DrawDownAndDistance(bytes);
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
  RunReaders();
  RunTextRules(bytes);
  return 0;
}

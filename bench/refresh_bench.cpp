// How long one scoreboard refresh takes on logs of 10 KB, 1 MB and 50 MB: the whole
// refresh (one read of the log, then the screen drawn), its one read alone, the five
// separate opens and cuts that a refresh used to make (one per reader), the plain forward
// cut of the log, and one sequential read of the file. A refresh should cost the same on
// every length and far less than reading 50 MB.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <streambuf>
#include <string>
#include <vector>

#include "display/scoreboard.h"
#include "pbp/block_extractor.h"
#include "pbp/log_reader.h"
#include "pbp/scoreboard_reading.h"

namespace {

// Swallows the drawn screen.
class NullBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

struct LogFile {
  std::string label;
  std::string path;
  std::size_t bytes;
};

// One game situation and play, as the football program writes them, CR LF line ends.
std::string Play(std::mt19937& random) {
  static const char* kDowns[] = {"First", "Second", "Third", "Fourth"};
  static const char* kQuarters[] = {"first", "second", "third", "fourth"};
  std::uniform_int_distribution<int> yard(1, 49), down(0, 3), quarter(0, 3), gain(-5, 25);
  const std::string situation = std::string(kDowns[down(random)]) + " and " +
                                std::to_string(yard(random) % 10 + 1) + " at their " +
                                std::to_string(yard(random)) + " yard line.\r\n" +
                                std::to_string(yard(random) % 15) + ":" +
                                std::to_string(10 + yard(random)) + " left in the " +
                                kQuarters[quarter(random)] + " quarter.\r\nThe score is " +
                                std::to_string(yard(random)) + " to " +
                                std::to_string(yard(random)) + ".\r\n\r\n";
  const std::string play = "Number " + std::to_string(yard(random)) +
                           " runs off tackle for " + std::to_string(gain(random)) +
                           " yards. That was a hard run.\r\n\r\n";
  return situation + play;
}

LogFile WriteLog(const std::filesystem::path& folder, const std::string& label, std::size_t bytes) {
  std::mt19937 random(static_cast<unsigned>(bytes));
  std::string text;
  text.reserve(bytes + 512);
  while (text.size() < bytes) text += Play(random);
  const std::string path = (folder / ("play-" + label + ".log")).string();
  std::ofstream(path, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
  return {label, path, text.size()};
}

void Refresh(benchmark::State& state, const LogFile& log) {
  NullBuffer nothing;
  std::streambuf* screen = std::cout.rdbuf(&nothing);
  for (auto _ : state) DrawScoreboard(log.path);
  std::cout.rdbuf(screen);
}

// The reading of a refresh: the log opened and cut once, every value read from the cut.
void OneRead(benchmark::State& state, const LogFile& log) {
  const ScoreboardState held;
  for (auto _ : state) benchmark::DoNotOptimize(ReadScoreboard(log.path, held));
}

// The reading as a refresh made it when every reader opened and cut the log itself.
void FiveReaders(benchmark::State& state, const LogFile& log) {
  const LogReader reader;
  for (auto _ : state) {
    benchmark::DoNotOptimize(reader.ReadScore(*pbp::ReadLogBlocks(log.path), ""));
    benchmark::DoNotOptimize(reader.ReadQuarter(*pbp::ReadLogBlocks(log.path), 1));
    benchmark::DoNotOptimize(reader.ReadClock(*pbp::ReadLogBlocks(log.path), "0:00"));
    benchmark::DoNotOptimize(reader.ReadPlayText(*pbp::ReadLogBlocks(log.path)));
    benchmark::DoNotOptimize(reader.ReadBallSpot(*pbp::ReadLogBlocks(log.path)));
  }
}

// The cut made byte by byte from the start, as a refresh would make it five times.
void ForwardCut(benchmark::State& state, const LogFile& log) {
  for (auto _ : state) {
    std::ifstream stream(log.path, std::ios::binary);
    benchmark::DoNotOptimize(ExtractLastBlockForward(stream));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * log.bytes));
}

void SequentialRead(benchmark::State& state, const LogFile& log) {
  std::vector<char> chunk(64 * 1024);
  for (auto _ : state) {
    std::ifstream stream(log.path, std::ios::binary);
    std::size_t total = 0;
    while (stream.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || stream.gcount() > 0) {
      total += static_cast<std::size_t>(stream.gcount());
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * log.bytes));
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);

  std::random_device seed;
  const auto folder =
      std::filesystem::temp_directory_path() / ("gridcaster-bench-" + std::to_string(seed()));
  std::filesystem::create_directories(folder);
  const std::vector<LogFile> logs = {WriteLog(folder, "10KB", 10 * 1000),
                                     WriteLog(folder, "1MB", 1000 * 1000),
                                     WriteLog(folder, "50MB", 50 * 1000 * 1000)};
  for (const auto& log : logs) {
    benchmark::RegisterBenchmark(("Refresh/" + log.label).c_str(), Refresh, log)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("OneRead/" + log.label).c_str(), OneRead, log)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("FiveReaders/" + log.label).c_str(), FiveReaders, log)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("ForwardCut/" + log.label).c_str(), ForwardCut, log)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("SequentialRead/" + log.label).c_str(), SequentialRead, log)->Unit(benchmark::kMicrosecond);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return 0;
}

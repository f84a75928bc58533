// How long one scoreboard refresh takes, and how much memory it needs, on logs of 10 KB,
// 1 MB and 50 MB, on a 50 MB log with no paragraph break, and on a 1 MB log whose team and
// player names are UTF-8 (letters the readers' filter drops and the screen shows): the
// whole refresh (one read of the log, then the screen drawn), its one read alone, the five
// separate opens and cuts that a refresh used to make (one per reader), the read of a
// terminal of 100 rows with the plays before the play text, the plain forward cut of the
// log, one sequential read of the file, and the one pass over the whole game for the
// catch-up view. A refresh should cost the same on every log and far less than reading 50 MB; the
// whole-game pass should take well under a second on 50 MB.
//
// Each benchmark reports peak_heap_kB, the most heap that one iteration held above what
// was held before it, and peak_rss_MB, the process's peak resident size so far. The logs
// are written piece by piece, so the process holds none of them.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <new>
#include <random>
#include <streambuf>
#include <string>
#include <vector>

#include "display/scoreboard.h"
#include "pbp/block_extractor.h"
#include "pbp/game_summary.h"
#include "pbp/log_reader.h"
#include "pbp/scoreboard_reading.h"

namespace {

// Heap in use and its peak, kept by the counting operator new below.
std::atomic<std::size_t> heapInUse{0};
std::atomic<std::size_t> heapPeak{0};

// Room before each block for its size, keeping the block aligned for any type.
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* CountedAlloc(std::size_t size) {
  void* block = std::malloc(size + kHeader);
  if (block == nullptr) return nullptr;
  *static_cast<std::size_t*>(block) = size;
  const std::size_t now = heapInUse += size;
  std::size_t peak = heapPeak.load();
  while (now > peak && !heapPeak.compare_exchange_weak(peak, now)) {
  }
  return static_cast<char*>(block) + kHeader;
}

void CountedFree(void* pointer) {
  if (pointer == nullptr) return;
  void* block = static_cast<char*>(pointer) - kHeader;
  heapInUse -= *static_cast<std::size_t*>(block);
  std::free(block);
}

}  // namespace

void* operator new(std::size_t size) {
  if (void* p = CountedAlloc(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return CountedAlloc(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return CountedAlloc(size);
}
void operator delete(void* p) noexcept { CountedFree(p); }
void operator delete[](void* p) noexcept { CountedFree(p); }
void operator delete(void* p, std::size_t) noexcept { CountedFree(p); }
void operator delete[](void* p, std::size_t) noexcept { CountedFree(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { CountedFree(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { CountedFree(p); }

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
  bool ordinary;      // paragraphs as the football program writes them
  bool utf8 = false;  // team and player names in UTF-8
};

// One game situation and play, as the football program writes them, CR LF line ends;
// without the blank lines when `blankLines` is false; with names in UTF-8 when `utf8`.
std::string Play(std::mt19937& random, bool blankLines, bool utf8) {
  static const char* kDowns[] = {"First", "Second", "Third", "Fourth"};
  static const char* kQuarters[] = {"first", "second", "third", "fourth"};
  std::uniform_int_distribution<int> yard(1, 49), down(0, 3), quarter(0, 3), gain(-5, 25);
  const std::string end = blankLines ? "\r\n\r\n" : "\r\n";
  const std::string situation =
      std::string(kDowns[down(random)]) + " and " + std::to_string(yard(random) % 10 + 1) +
      " at their " + std::to_string(yard(random)) + " yard line.\r\n" +
      std::to_string(yard(random) % 15) + ":" + std::to_string(10 + yard(random)) +
      " left in the " + kQuarters[quarter(random)] + " quarter.\r\nThe score is " +
      (utf8 ? "D\xc3\xbcsseldorf " : "") + std::to_string(yard(random)) +
      (utf8 ? ", \xe6\x9d\xb1\xe4\xba\xac " : " to ") + std::to_string(yard(random)) + "." + end;
  const int yards = gain(random);
  const std::string play = (utf8 ? "\xc3\x96zil, number " : "Number ") +
                           std::to_string(yard(random)) + " runs off tackle for " +
                           std::to_string(yards) + " yards." + (yards == 25 ? " Touchdown!" : "") +
                           " That was a hard run." + end;
  return situation + play;
}

LogFile WriteLog(const std::filesystem::path& folder, const std::string& label, std::size_t bytes,
                 bool ordinary, bool utf8 = false) {
  std::mt19937 random(static_cast<unsigned>(bytes));
  const std::string path = (folder / ("play-" + label + ".log")).string();
  std::ofstream out(path, std::ios::binary);
  std::size_t written = 0;
  while (written < bytes) {
    const std::string piece = Play(random, ordinary, utf8);
    out << piece;
    written += piece.size();
  }
  return {label, path, written, ordinary, utf8};
}

// The process's peak resident size in MB, where the system tells it (Linux); 0 elsewhere.
double PeakResidentMB() {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word) {
    if (word == "VmHWM:") {
      double kB = 0;
      status >> kB;
      return kB / 1024;
    }
  }
  return 0;
}

// Runs `step` for every iteration and reports the memory figures.
template <typename Step>
void Measure(benchmark::State& state, Step step) {
  const std::size_t before = heapInUse.load();
  heapPeak = before;
  for (auto _ : state) step();
  state.counters["peak_heap_kB"] = static_cast<double>(heapPeak.load() - before) / 1024;
  state.counters["peak_rss_MB"] = PeakResidentMB();
}

void Refresh(benchmark::State& state, const LogFile& log) {
  NullBuffer nothing;
  std::streambuf* screen = std::cout.rdbuf(&nothing);
  ScoreboardState held;
  Measure(state, [&] {
    const ScoreboardReading reading = ReadScoreboard(log.path, held);
    held = reading.state;
    DrawScoreboardScreen(reading, kClassicScreen);
  });
  std::cout.rdbuf(screen);
}

// The reading of a refresh: the log opened and cut once, every value read from the cut.
void OneRead(benchmark::State& state, const LogFile& log) {
  const ScoreboardState held;
  Measure(state, [&] { benchmark::DoNotOptimize(ReadScoreboard(log.path, held)); });
}

// The reading of a refresh on a terminal of 100 rows, with the plays before the play text
// that it shows below it.
void TallRead(benchmark::State& state, const LogFile& log) {
  const ScoreboardState held;
  const std::size_t plays = EarlierPlaysShown(ScreenSize{80, 100});
  Measure(state, [&] { benchmark::DoNotOptimize(ReadScoreboard(log.path, held, plays)); });
}

// The reading as a refresh made it when every reader opened and cut the log itself.
void FiveReaders(benchmark::State& state, const LogFile& log) {
  const LogReader reader;
  Measure(state, [&] {
    benchmark::DoNotOptimize(reader.ReadScore(*pbp::ReadLogBlocks(log.path), ""));
    benchmark::DoNotOptimize(reader.ReadQuarter(*pbp::ReadLogBlocks(log.path), 1));
    benchmark::DoNotOptimize(reader.ReadClock(*pbp::ReadLogBlocks(log.path), "0:00"));
    benchmark::DoNotOptimize(reader.ReadPlayText(*pbp::ReadLogBlocks(log.path)));
    benchmark::DoNotOptimize(reader.ReadBallSpot(*pbp::ReadLogBlocks(log.path)));
  });
}

// The cut made byte by byte from the start, with no limit, as a refresh would make it.
void ForwardCut(benchmark::State& state, const LogFile& log) {
  Measure(state, [&] {
    std::ifstream stream(log.path, std::ios::binary);
    benchmark::DoNotOptimize(ExtractLastBlockForward(stream));
  });
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * log.bytes));
}

void SequentialRead(benchmark::State& state, const LogFile& log) {
  std::vector<char> chunk(64 * 1024);
  Measure(state, [&] {
    std::ifstream stream(log.path, std::ios::binary);
    std::size_t total = 0;
    while (stream.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) ||
           stream.gcount() > 0) {
      total += static_cast<std::size_t>(stream.gcount());
    }
    benchmark::DoNotOptimize(total);
  });
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * log.bytes));
}

// The catch-up view's one pass over the whole log.
void Summary(benchmark::State& state, const LogFile& log) {
  Measure(state,
          [&] { benchmark::DoNotOptimize(pbp::ReadGameSummary(log.path, 20, log.bytes / 2, 20)); });
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * log.bytes));
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);

  std::random_device seed;
  const auto folder =
      std::filesystem::temp_directory_path() / ("gridcaster-bench-" + std::to_string(seed()));
  std::filesystem::create_directories(folder);
  const std::vector<LogFile> logs = {WriteLog(folder, "10KB", 10 * 1000, true),
                                     WriteLog(folder, "1MB", 1000 * 1000, true),
                                     WriteLog(folder, "50MB", 50 * 1000 * 1000, true),
                                     WriteLog(folder, "50MB-no-break", 50 * 1000 * 1000, false),
                                     WriteLog(folder, "1MB-utf8", 1000 * 1000, true, true)};
  const auto add = [](const std::string& name, auto function, const LogFile& log) {
    benchmark::RegisterBenchmark(name.c_str(), function, log)->Unit(benchmark::kMicrosecond);
  };
  for (const auto& log : logs) {
    add("Refresh/" + log.label, Refresh, log);
    add("OneRead/" + log.label, OneRead, log);
    add("TallRead/" + log.label, TallRead, log);
    add("FiveReaders/" + log.label, FiveReaders, log);
    add("Summary/" + log.label, Summary, log);
    add("SequentialRead/" + log.label, SequentialRead, log);
    // Without a limit the forward cut of a log with no break holds the whole log.
    if (log.ordinary) add("ForwardCut/" + log.label, ForwardCut, log);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return 0;
}

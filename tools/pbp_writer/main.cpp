// gridcaster-play: stands in for the football program. Writes a game's play-by-play into
// play.log one paragraph at a time, at the pace asked for (see WriterUsage).
//
// Exit status: 0 when the game (or the --limit) is written, 1 when play.log or the sample
// cannot be read or written, 2 on a bad command line, 3 when --continue finds a play.log
// that is not the start of this game (the file is then left as it is).
#include <chrono>
#include <iostream>
#include <thread>

#include "common/log_format.h"
#include "game_simulator/simulator.h"
#include "pbp_writer/continuation.h"
#include "pbp_writer/log_file.h"
#include "pbp_writer/pacing.h"
#include "pbp_writer/writer_options.h"

namespace {

constexpr int kFailed = 1;
constexpr int kUsageError = 2;
constexpr int kMismatch = 3;

// The game's paragraphs, from the sample file or simulated. False when the sample cannot
// be read or holds no paragraph.
bool LoadGame(const tools::WriterOptions& options, std::vector<std::string>& paragraphs) {
  if (options.sample.empty()) {
    paragraphs = tools::ParagraphTexts(tools::SimulateGame(options.seed));
    return true;
  }
  std::string text;
  if (!tools::ReadWholeFile(options.sample, text)) return false;
  paragraphs = tools::SplitLog(text);
  return !paragraphs.empty();
}

void Echo(const tools::WriterOptions& options, const std::string& paragraph) {
  if (options.quiet) return;
  std::string shown;
  for (char c : paragraph) {
    if (c != '\r') shown += c;
  }
  std::cout << shown << "\n\n" << std::flush;
}

void Pause(double seconds) {
  if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace

int main(int argc, char** argv) {
  tools::WriterOptions options;
  std::string error;
  if (!tools::ParseWriterOptions(argc, argv, options, error)) {
    std::cerr << "gridcaster-play: " << error << "\n" << tools::WriterUsage();
    return kUsageError;
  }
  if (options.help) {
    std::cout << tools::WriterUsage();
    return 0;
  }
  std::vector<std::string> paragraphs;
  if (!LoadGame(options, paragraphs)) {
    std::cerr << "gridcaster-play: cannot read a game from " << options.sample << "\n";
    return kFailed;
  }
  std::vector<std::string> chunks;
  for (std::size_t i = 0; i < paragraphs.size(); ++i) chunks.push_back(tools::LogChunk(paragraphs, i));
  const std::string path = options.directory + "/play.log";

  tools::Continuation start;
  start.matches = true;
  std::string existing;
  const bool continuing = options.continueLog && tools::ReadWholeFile(path, existing);
  if (continuing) {
    start = tools::PlanContinuation(existing, chunks);
    if (!start.matches) {
      std::cerr << "gridcaster-play: " << path
                << " does not hold the start of this game; it is left as it is\n";
      return kMismatch;
    }
    if (!start.partialRest.empty() && !tools::WritePiece(path, start.partialRest, false)) {
      std::cerr << "gridcaster-play: cannot write " << path << "\n";
      return kFailed;
    }
  }
  const std::size_t end = options.limit ? std::min(*options.limit, chunks.size()) : chunks.size();
  if (!options.quiet) {
    std::cout << "Writing " << (options.sample.empty() ? "a simulated game" : options.sample) << " into "
              << path << " (" << chunks.size() << " paragraphs"
              << (start.nextChunk > 0 ? ", going on after " + std::to_string(start.nextChunk) : "")
              << ").\n\n" << std::flush;
  }
  const tools::Pace pace{options.speed, options.interval, options.snap};
  const std::vector<double> pauses = tools::PlanPauses(paragraphs, pace);
  for (std::size_t i = start.nextChunk; i < end; ++i) {
    if (i > start.nextChunk || continuing) Pause(pauses[i]);
    const bool fresh = i == 0 && !continuing;
    if (!tools::WritePiece(path, chunks[i], fresh)) {
      std::cerr << "gridcaster-play: cannot write " << path << "\n";
      return kFailed;
    }
    Echo(options, paragraphs[i]);
  }
  if (!options.quiet && end == chunks.size()) std::cout << "The game is over; play.log is complete.\n";
  return 0;
}

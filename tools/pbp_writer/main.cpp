// gridcaster-play: stands in for the football program. Writes a game's play-by-play into
// play.log one paragraph at a time, at the pace asked for (see WriterUsage).
//
// Exit status: 0 when the game (or the --limit) is written, 1 when play.log cannot be read
// or written, 2 on a bad command line or a sample or folder that cannot be used (nothing
// is written then), 3 when --continue finds a play.log that is not the start of this game
// (the file is then left as it is).
#include <chrono>
#include <iostream>
#include <thread>

#include "common/file_checks.h"
#include "common/log_format.h"
#include "game_simulator/simulator.h"
#include "pbp_writer/continuation.h"
#include "pbp_writer/log_file.h"
#include "pbp_writer/pacing.h"
#include "pbp_writer/writer_options.h"

namespace {

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kUsageError = 2;
constexpr int kMismatch = 3;

int Fail(int status, const std::string& message) {
  std::cerr << "gridcaster-play: " << message << "\n";
  return status;
}

// The game's paragraphs, from the sample file or simulated. False with `problem` set when
// the sample cannot be read or holds no paragraph.
bool LoadGame(const tools::WriterOptions& options, std::vector<std::string>& paragraphs,
              std::string& problem) {
  if (options.sample.empty()) {
    paragraphs = tools::ParagraphTexts(tools::SimulateGame(options.seed));
    return true;
  }
  std::string text;
  if (!tools::ReadWholeFile(options.sample, text, problem)) return false;
  paragraphs = tools::SplitLog(text);
  if (paragraphs.empty()) problem = "holds no paragraph of a game";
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

// Where writing starts. With --continue a play.log that holds the start of the game is
// gone on with (its last paragraph completed first when it holds it in part); without it,
// or when there is no play.log, the game is written from its start. Returns kDone, or the
// exit status when play.log must be left as it is.
int PlanStart(const tools::WriterOptions& options, const std::string& path,
              const std::vector<std::string>& chunks, tools::Continuation& start,
              bool& continuing) {
  start = tools::Continuation{};
  start.matches = true;
  continuing = options.continueLog && !tools::IsAbsent(path);
  if (!continuing) return kDone;
  std::string existing, problem;
  if (!tools::ReadWholeFile(path, existing, problem)) {
    return Fail(kFailed, path + " " + problem + "; it is left as it is");
  }
  start = tools::PlanContinuation(existing, chunks);
  if (!start.matches) {
    return Fail(kMismatch, path + " does not hold the start of this game; it is left as it is");
  }
  if (!start.partialRest.empty() && !tools::WritePiece(path, start.partialRest, false)) {
    return Fail(kFailed, "cannot write " + path);
  }
  return kDone;
}

void Announce(const tools::WriterOptions& options, const std::string& path, std::size_t paragraphs,
              std::size_t next) {
  if (options.quiet) return;
  std::cout << "Writing " << (options.sample.empty() ? "a simulated game" : options.sample)
            << " into " << path << " (" << paragraphs << " paragraphs"
            << (next > 0 ? ", going on after " + std::to_string(next) : "") << ").\n";
  if (options.live) {
    std::cout << "Live: each play comes " << options.call << " s after its situation.\n";
  }
  std::cout << "\n" << std::flush;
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
    return kDone;
  }
  const std::string folderProblem = tools::FolderProblem(options.directory);
  if (!folderProblem.empty()) {
    return Fail(kUsageError, "--dir '" + options.directory + "': " + folderProblem);
  }
  std::vector<std::string> paragraphs;
  std::string problem;
  if (!LoadGame(options, paragraphs, problem)) {
    return Fail(kUsageError, "--sample '" + options.sample + "': " + problem);
  }
  std::vector<std::string> chunks;
  for (std::size_t i = 0; i < paragraphs.size(); ++i) {
    chunks.push_back(tools::LogChunk(paragraphs, i));
  }
  const std::string path = options.directory + "/play.log";

  tools::Continuation start;
  bool continuing = false;
  if (const int status = PlanStart(options, path, chunks, start, continuing); status != kDone) {
    return status;
  }
  const std::size_t end = options.limit ? std::min(*options.limit, chunks.size()) : chunks.size();
  Announce(options, path, chunks.size(), start.nextChunk);
  const tools::Pace pace{options.speed, options.interval, options.snap, options.live, options.call};
  const std::vector<double> pauses = tools::PlanPauses(paragraphs, pace);
  for (std::size_t i = start.nextChunk; i < end; ++i) {
    if (i > start.nextChunk || continuing) Pause(pauses[i]);
    const bool fresh = i == 0 && !continuing;
    if (!tools::WritePiece(path, chunks[i], fresh)) return Fail(kFailed, "cannot write " + path);
    Echo(options, paragraphs[i]);
  }
  if (!options.quiet && end == chunks.size()) {
    std::cout << "The game is over; play.log is complete.\n";
  }
  return kDone;
}

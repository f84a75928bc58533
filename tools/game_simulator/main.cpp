// gridcaster-simulate: writes one whole simulated football game as a play-by-play log.
//
//   gridcaster-simulate --seed N [--output FILE] [--scoring FILE] [--summary]
//
// Without --output the log goes to standard output, where a system with text-mode streams
// may change the line ends; --output writes the exact bytes. --scoring writes the game's
// own record of its scores and turnovers, a line each. --summary prints the teams, the
// final score and whether the game went to overtime on standard error.
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <utility>

#include "common/file_checks.h"
#include "common/log_format.h"
#include "game_simulator/simulate_options.h"
#include "game_simulator/simulator.h"

namespace {

constexpr int kFailed = 1;
constexpr int kUsageError = 2;

// Writes the log to the file; false with `problem` set when that failed.
bool WriteLog(const std::string& path, const std::string& log, std::string& problem) {
  errno = 0;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (file) file << log;
  if (file) file.close();
  if (file) return true;
  problem = errno != 0 ? std::strerror(errno) : "a write error";
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  tools::SimulateOptions options;
  std::string error;
  if (!tools::ParseSimulateOptions(argc, argv, options, error)) {
    std::cerr << "gridcaster-simulate: " << error << "\n" << tools::SimulateUsage();
    return kUsageError;
  }
  if (options.help) {
    std::cout << tools::SimulateUsage();
    return 0;
  }
  for (const auto& [option, file] :
       {std::pair{"--output", options.output}, std::pair{"--scoring", options.scoring}}) {
    if (file.empty()) continue;
    const std::string problem = tools::OutputFileProblem(file);
    if (!problem.empty()) {
      std::cerr << "gridcaster-simulate: " << option << " '" << file << "': " << problem << "\n";
      return kUsageError;
    }
  }
  const tools::SimulatedGame game = tools::SimulateGame(options.seed);
  const std::string log = tools::JoinLog(tools::ParagraphTexts(game));
  if (options.output.empty()) {
    std::cout << log << std::flush;
  } else if (std::string problem; !WriteLog(options.output, log, problem)) {
    std::cerr << "gridcaster-simulate: cannot write " << options.output << " (" << problem << ")\n";
    return kFailed;
  }
  if (!options.scoring.empty()) {
    std::string lines;
    for (const std::string& line : tools::ScoringSummary(game)) lines += line + "\n";
    if (std::string problem; !WriteLog(options.scoring, lines, problem)) {
      std::cerr << "gridcaster-simulate: cannot write " << options.scoring << " (" << problem
                << ")\n";
      return kFailed;
    }
  }
  if (options.summary) {
    std::cerr << "seed " << options.seed << ": " << game.home << " " << game.homeScore << ", "
              << game.away << " " << game.awayScore << (game.overtime ? " (overtime)" : "") << ", "
              << game.paragraphs.size() << " paragraphs\n";
  }
  return std::cout ? 0 : kFailed;
}

// gridcaster-simulate: writes one whole simulated football game as a play-by-play log.
//
//   gridcaster-simulate --seed N [--output FILE] [--summary]
//
// Without --output the log goes to standard output, where a system with text-mode streams
// may change the line ends; --output writes the exact bytes. --summary prints the teams,
// the final score and whether the game went to overtime on standard error.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "common/log_format.h"
#include "game_simulator/simulator.h"

namespace {

constexpr const char* kUsage =
    "Usage: gridcaster-simulate [--seed N] [--output FILE] [--summary]\n"
    "Writes a whole simulated football game as a play-by-play log (paragraphs separated\n"
    "by one blank line, CR LF line ends). The same seed always gives the same game.\n"
    "  --seed N       the game to play (a whole number, default 1)\n"
    "  --output FILE  write the log to FILE, byte for byte, instead of standard output\n"
    "  --summary      print teams, final score and overtime on standard error\n";

bool ParseSeed(const std::string& text, std::uint64_t& seed) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 19) {
    return false;
  }
  seed = std::stoull(text);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t seed = 1;
  std::string output;
  bool summary = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (arg == "--summary") {
      summary = true;
    } else if (arg == "--seed" && i + 1 < argc && ParseSeed(argv[i + 1], seed)) {
      ++i;
    } else if (arg == "--output" && i + 1 < argc) {
      output = argv[++i];
    } else {
      std::cerr << "gridcaster-simulate: unexpected argument '" << arg << "'\n" << kUsage;
      return 2;
    }
  }
  const tools::SimulatedGame game = tools::SimulateGame(seed);
  const std::string log = tools::JoinLog(tools::ParagraphTexts(game));
  if (output.empty()) {
    std::cout << log << std::flush;
  } else {
    std::ofstream file(output, std::ios::binary | std::ios::trunc);
    file << log;
    file.close();
    if (!file) {
      std::cerr << "gridcaster-simulate: cannot write " << output << "\n";
      return 1;
    }
  }
  if (summary) {
    std::cerr << "seed " << seed << ": " << game.home << " " << game.homeScore << ", " << game.away
              << " " << game.awayScore << (game.overtime ? " (overtime)" : "") << ", "
              << game.paragraphs.size() << " paragraphs\n";
  }
  return std::cout ? 0 : 1;
}

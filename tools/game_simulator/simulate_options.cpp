// Reading gridcaster-simulate's command line.
#include "game_simulator/simulate_options.h"

#include <charconv>

namespace tools {

namespace {

// Turns the arguments into SimulateOptions in one pass from left to right, stopping at the first
// bad one with its reason in error. A seed counts only if from_chars consumes the whole text, so
// "12x", "-1", an empty text or a number beyond 64 bits is refused. Options filled before a
// failure stay filled, so callers should use them only when the parse returns true.
bool ParseSeed(const std::string& text, std::uint64_t& seed) {
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, seed);
  return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

}  // namespace

bool ParseSimulateOptions(int argc, const char* const* argv, SimulateOptions& options,
                          std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      // Reading goes on after --help, so a bad argument later in the line still fails the whole
      // parse.
      options.help = true;
    } else if (arg == "--summary") {
      options.summary = true;
    } else if (arg == "--seed" || arg == "--output" || arg == "--scoring") {
      if (i + 1 >= argc) {
        error = arg + " needs a value";
        return false;
      }
      // Whatever follows is taken as the value, even if it looks like an option: "--output
      // --summary" names a file "--summary".
      const std::string value = argv[++i];
      // ParseSeed stores the seed directly, so only the file names are assigned below. A repeated
      // option overwrites the earlier value.
      const bool good = arg == "--seed" ? ParseSeed(value, options.seed) : !value.empty();
      if (!good) {
        error = "bad value '" + value + "' for " + arg;
        return false;
      }
      if (arg == "--output") options.output = value;
      if (arg == "--scoring") options.scoring = value;
    } else {
      error = "unknown argument '" + arg + "'";
      return false;
    }
  }
  return true;
}

const char* SimulateUsage() {
  return "Usage: gridcaster-simulate [--seed N] [--output FILE] [--scoring FILE] [--summary]\n"
         "Writes a whole simulated football game as a play-by-play log (paragraphs separated\n"
         "by one blank line, CR LF line ends). The same seed always gives the same game.\n"
         "  --seed N       the game to play (a whole number, default 1)\n"
         "  --output FILE  write the log to FILE, byte for byte, instead of standard output\n"
         "  --scoring FILE write the game's scoring summary to FILE: every score and\n"
         "                 turnover, a line each, with the quarter and clock after it, the\n"
         "                 team, the play and the score after it\n"
         "  --summary      print teams, final score and overtime on standard error\n"
         "Exit status: 0 written; 1 the log could not be written; 2 a bad command line, or\n"
         "an --output or --scoring that names a folder or lies in a folder that does not\n"
         "exist.\n";
}

}  // namespace tools

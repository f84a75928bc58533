// The command line of gridcaster-simulate: which game to simulate and where its log goes.
#pragma once

#include <cstdint>
#include <string>

namespace tools {

// What gridcaster-simulate was asked to do.
struct SimulateOptions {
  std::uint64_t seed = 1;
  std::string output;    // the file to write; empty: standard output
  std::string scoring;   // the file to write the scoring summary to; empty: none
  bool summary = false;  // teams, final score and overtime on standard error
  bool help = false;
};

// Reads argv. On a bad argument returns false with a one-line reason in `error`:
// "bad value 'abc' for --seed", "--output needs a value", "unknown argument '-x'".
// --scoring takes a file name as --output does.
bool ParseSimulateOptions(int argc, const char* const* argv, SimulateOptions& options,
                          std::string& error);

// The text that --help prints.
const char* SimulateUsage();

}  // namespace tools

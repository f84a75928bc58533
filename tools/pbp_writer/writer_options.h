// The command line of gridcaster-play, the stand-in for the football program.
//
// Options that exclude each other are refused together: --sample and --seed (a game is
// either read or simulated), --speed and --interval (two paces), --snap and --live or
// --call (the live mode sets the pause between a situation and its play itself).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tools {

// The seconds a player takes to call a play in the live mode, unless --call says.
inline constexpr double kDefaultCallSeconds = 10.0;

// What gridcaster-play was asked to do.
struct WriterOptions {
  std::string sample;  // a log file to play; empty: simulate from `seed`
  std::uint64_t seed = 1;
  std::string directory = ".";        // the folder whose play.log is written
  double speed = 1.0;                 // game clock divided by this gives the real pause
  std::optional<double> interval;     // a fixed pause between plays instead, in seconds
  double snap = 0.0;                  // the pause between a situation and its play
  bool live = false;                  // write as the football program does while plays are called
  double call = kDefaultCallSeconds;  // live: the pause between a situation and its play
  bool continueLog = false;           // keep what play.log already holds and go on after it
  bool quiet = false;                 // do not echo the paragraphs on standard output
  std::optional<std::size_t> limit;   // stop after this many paragraphs in the log
  bool help = false;
};

// Reads argv. On a bad argument returns false with a one-line reason in `error`.
bool ParseWriterOptions(int argc, const char* const* argv, WriterOptions& options,
                        std::string& error);

// The text that --help prints.
const char* WriterUsage();

}  // namespace tools

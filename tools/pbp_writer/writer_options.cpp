// Reading gridcaster-play's command line.
#include "pbp_writer/writer_options.h"

#include <charconv>
#include <cmath>

namespace tools {

namespace {

bool ParseNumber(const std::string& text, double& value) {
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  return !text.empty() && result.ec == std::errc() && result.ptr == end && std::isfinite(value) && value >= 0;
}

bool ParseCount(const std::string& text, std::uint64_t& value) {
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

// Applies one option that takes a value; false with `error` set when it is not valid.
bool ApplyValue(const std::string& name, const std::string& value, WriterOptions& options,
                std::string& error) {
  double number = 0;
  std::uint64_t count = 0;
  if (name == "--sample") {
    options.sample = value;
  } else if (name == "--dir") {
    options.directory = value;
  } else if (name == "--seed" && ParseCount(value, count)) {
    options.seed = count;
  } else if (name == "--limit" && ParseCount(value, count)) {
    options.limit = static_cast<std::size_t>(count);
  } else if (name == "--speed" && ParseNumber(value, number) && number > 0) {
    options.speed = number;
  } else if (name == "--interval" && ParseNumber(value, number)) {
    options.interval = number;
  } else if (name == "--snap" && ParseNumber(value, number)) {
    options.snap = number;
  } else {
    error = "bad value '" + value + "' for " + name;
    return false;
  }
  return true;
}

bool TakesValue(const std::string& name) {
  return name == "--sample" || name == "--dir" || name == "--seed" || name == "--limit" ||
         name == "--speed" || name == "--interval" || name == "--snap";
}

}  // namespace

bool ParseWriterOptions(int argc, const char* const* argv, WriterOptions& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--continue") {
      options.continueLog = true;
    } else if (arg == "--quiet") {
      options.quiet = true;
    } else if (TakesValue(arg)) {
      if (i + 1 >= argc) {
        error = arg + " needs a value";
        return false;
      }
      if (!ApplyValue(arg, argv[++i], options, error)) return false;
    } else {
      error = "unknown argument '" + arg + "'";
      return false;
    }
  }
  return true;
}

const char* WriterUsage() {
  return "Usage: gridcaster-play [--sample FILE | --seed N] [--dir DIR] [--speed FACTOR |\n"
         "                       --interval SECONDS] [--snap SECONDS] [--continue] [--limit N]\n"
         "                       [--quiet]\n"
         "Stands in for the football program: writes a game's play-by-play into DIR/play.log\n"
         "one paragraph at a time, each appended whole, while others read the file.\n"
         "  --sample FILE      play the game log FILE (default: simulate one from --seed)\n"
         "  --seed N           the simulated game to play (default 1)\n"
         "  --dir DIR          the folder of play.log (default: the current folder)\n"
         "  --speed FACTOR     pause between plays: the game clock they use, divided by\n"
         "                     FACTOR (default 1, real time; at least 5 s of game time a play)\n"
         "  --interval SECONDS a fixed pause between plays instead\n"
         "  --snap SECONDS     pause between a play's situation and the play (default 0)\n"
         "  --continue         keep the paragraphs play.log already holds (they must be the\n"
         "                     start of this game, byte for byte) and write the rest\n"
         "  --limit N          stop once play.log holds N paragraphs\n"
         "  --quiet            do not echo the paragraphs\n"
         "Without --continue play.log is started afresh.\n";
}

}  // namespace tools

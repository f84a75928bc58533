// Reading gridcaster-play's command line.
#include "pbp_writer/writer_options.h"

#include <charconv>
#include <cmath>
#include <set>
#include <utility>

namespace tools {

namespace {

// Pairs of options that cannot be given together.
constexpr std::pair<const char*, const char*> kExclusive[] = {
    {"--sample", "--seed"}, {"--speed", "--interval"}, {"--snap", "--live"}, {"--snap", "--call"}};

// The whole text has to be the number: from_chars stops at the first character it cannot use, so
// "5s" leaves ptr short of the end and is refused. It also reads "inf" and "nan", which isfinite
// turns away, because the value ends up as a pause or a divisor in PlanPauses.
bool ParseNumber(const std::string& text, double& value) {
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  return !text.empty() && result.ec == std::errc() && result.ptr == end && std::isfinite(value) &&
         value >= 0;
}

// Reading into an unsigned type makes from_chars refuse a minus sign, so "-1" fails instead of
// wrapping to a huge count. A number beyond 64 bits sets an error code and fails too. Zero passes:
// --limit 0 makes the paragraph loop in main end before its first turn.
bool ParseCount(const std::string& text, std::uint64_t& value) {
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

// Applies one option that takes a value; false with `error` set when it is not valid.
bool ApplyValue(const std::string& name, const std::string& value, WriterOptions& options,
                std::string& error) {
  // Scratch for the chain below. Each condition tests the name before it parses, so a value that
  // fails to parse matches no later branch either and falls through to the error at the end.
  double number = 0;
  std::uint64_t count = 0;
  // An empty name is refused because LoadGame takes an empty sample to mean a simulated game.
  if (name == "--sample" && !value.empty()) {
    options.sample = value;
  } else if (name == "--dir" && !value.empty()) {
    options.directory = value;
  } else if (name == "--seed" && ParseCount(value, count)) {
    options.seed = count;
  } else if (name == "--limit" && ParseCount(value, count)) {
    options.limit = static_cast<std::size_t>(count);
  } else if (name == "--speed" && ParseNumber(value, number) && number > 0) {
    // Zero is refused here though ParseNumber lets it through, since PlayTime divides by the
    // speed. An interval of 0 is fine: Pause then does not sleep.
    options.speed = number;
  } else if (name == "--interval" && ParseNumber(value, number)) {
    options.interval = number;
  } else if (name == "--snap" && ParseNumber(value, number)) {
    options.snap = number;
  } else if (name == "--call" && ParseNumber(value, number)) {
    options.call = number;
    // `--call 5` alone turns the live mode on. CheckExclusive sees only the names given, not this
    // flag, which is why --snap is paired with --call as well as with --live.
    options.live = true;
  } else {
    error = "bad value '" + value + "' for " + name;
    return false;
  }
  return true;
}

// Must list the same names as the branches of ApplyValue. A name missing here is reported as an
// unknown argument; one missing there has every value refused as bad.
bool TakesValue(const std::string& name) {
  return name == "--sample" || name == "--dir" || name == "--seed" || name == "--limit" ||
         name == "--speed" || name == "--interval" || name == "--snap" || name == "--call";
}

// False with `error` set when two options that exclude each other were both given.
bool CheckExclusive(const std::set<std::string>& given, std::string& error) {
  // Order on the command line does not matter: `--interval 2 --speed 4` is reported as "--speed
  // and --interval", the order of the table.
  for (const auto& [first, second] : kExclusive) {
    if (given.count(first) && given.count(second)) {
      error = std::string(first) + " and " + second + " exclude each other: give one of them";
      return false;
    }
  }
  return true;
}

}  // namespace

// Options are stored as they are read, so after a false return some may already be changed. A
// repeated option is accepted and the last value wins: `--seed 1 --seed 2` leaves 2. Reading goes
// on after --help, so a bad argument behind it still fails.
bool ParseWriterOptions(int argc, const char* const* argv, WriterOptions& options,
                        std::string& error) {
  std::set<std::string> given;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--continue") {
      options.continueLog = true;
    } else if (arg == "--quiet") {
      options.quiet = true;
    } else if (arg == "--live") {
      options.live = true;
    } else if (TakesValue(arg)) {
      if (i + 1 >= argc) {
        error = arg + " needs a value";
        return false;
      }
      // The increment steps over the value, so the loop does not read it as an option, even when
      // it begins with dashes.
      if (!ApplyValue(arg, argv[++i], options, error)) return false;
    } else {
      error = "unknown argument '" + arg + "'";
      return false;
    }
    // Still the option's name, copied before the index moved on to its value.
    given.insert(arg);
  }
  return CheckExclusive(given, error);
}

// The defaults in this text are typed by hand; a change to one in WriterOptions or to
// kDefaultCallSeconds has to be repeated here.
const char* WriterUsage() {
  return "Usage: gridcaster-play [--sample FILE | --seed N] [--dir DIR] [--speed FACTOR |\n"
         "                       --interval SECONDS] [--snap SECONDS | --live [--call SECONDS]]\n"
         "                       [--continue] [--limit N] [--quiet]\n"
         "Stands in for the football program: writes a game's play-by-play into DIR/play.log\n"
         "one paragraph at a time, each appended whole, while others read the file.\n"
         "  --sample FILE      play the game log FILE (default: simulate one from --seed)\n"
         "  --seed N           the simulated game to play (default 1)\n"
         "  --dir DIR          the folder of play.log (default: the current folder)\n"
         "  --speed FACTOR     a play takes the game clock it uses, divided by FACTOR\n"
         "                     (default 1, real time; at least 5 s of game time a play)\n"
         "  --interval SECONDS a play takes SECONDS instead\n"
         "  --snap SECONDS     pause between a play's situation and the play (default 0:\n"
         "                     the play follows its situation at once)\n"
         "  --live             write as the football program does while a player calls the\n"
         "                     plays: each situation first, the play --call seconds later,\n"
         "                     the next situation right after the play, or once the play's\n"
         "                     time since its situation has passed. The situation is the\n"
         "                     newest paragraph of play.log while the play is called.\n"
         "  --call SECONDS     the time a player takes to call a play (default 10); implies\n"
         "                     --live\n"
         "  --continue         keep the paragraphs play.log already holds (they must be the\n"
         "                     start of this game, byte for byte) and write the rest\n"
         "  --limit N          stop once play.log holds N paragraphs\n"
         "  --quiet            do not echo the paragraphs\n"
         "Without --continue play.log is started afresh.\n"
         "Exit status: 0 the game (or --limit) is written; 1 play.log cannot be read or\n"
         "written; 2 a bad command line, or a sample or folder that cannot be used; 3\n"
         "--continue found a play.log that is not the start of this game (left as it is).\n";
}

}  // namespace tools

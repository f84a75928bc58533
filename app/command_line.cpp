// Reading the command line, and the texts of --help and --version.
#include "app/command_line.h"

#include "display/banner.h"

namespace {

// Matching is exact and case-sensitive: "-H", "--hel" and "--help=x" all fall through to a
// refusal. A new spelling must also be added to HelpText by hand.
bool IsHelp(const std::string& word) { return word == "--help" || word == "-h"; }
bool IsVersion(const std::string& word) { return word == "--version" || word == "-V"; }

// The word as it may be shown on a terminal: control bytes (which could move the cursor
// or change colours) become '?'.
std::string Printable(std::string word) {
  for (char& c : word) {
    // Where char is signed, a byte such as 0xC3 is negative and would pass the test below 0x20, so
    // without this cast the bytes of UTF-8 letters would turn into '?'.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) c = '?';
  }
  return word;
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  // The null test comes before argv[1] is made into a std::string, which must not be built from a
  // null pointer. An argc of 0 also means a plain run.
  if (argc < 2 || argv == nullptr || argv[1] == nullptr) return line;
  const std::string first = argv[1];
  if (argc > 2) {
    line.action = CommandLine::Action::kRefuse;
    line.refused = argv[2] != nullptr ? argv[2] : "";
    // The earliest word at fault is the one named: "--help extra" refuses "extra", while "foo
    // --help" refuses "foo". The test on the first word therefore overrides the choice of the
    // second.
    if (!IsHelp(first) && !IsVersion(first)) line.refused = first;
    return line;
  }
  if (IsHelp(first)) {
    line.action = CommandLine::Action::kHelp;
  } else if (IsVersion(first)) {
    line.action = CommandLine::Action::kVersion;
  } else {
    line.action = CommandLine::Action::kRefuse;
    // The word is kept raw here, control bytes included; RefusalText cleans it when it builds the
    // message.
    line.refused = first;
  }
  return line;
}

std::string HelpText() {
  return "Usage: gridcaster [--help | --version]\n"
         "\n"
         "Follow an American-football game live, play by play, over a shared FTP server.\n"
         "Start it in the folder that holds ServerInfo.dat (and, to host a game, the\n"
         "football program's play.log). Without options it logs in and shows the main menu.\n"
         "\n"
         "Options:\n"
         "  -h, --help      show this help and end\n"
         "  -V, --version   show the version and end\n"
         "\n"
         "Keys:\n"
         "  main menu            1 start a new game (host), 2 find a game (watch),\n"
         "                       3 About Gridcaster, 4 exit\n"
         "  game-number prompt   the game's number, then Enter\n"
         "  hosting or watching  B or Q goes back to the main menu\n"
         "  watching             S shows the scoring plays and the plays since the last\n"
         "                       refresh; S, Enter, Esc or a space goes back\n"
         "  anywhere else        Ctrl-C ends the program at once\n"
         "\n"
         "Files in the current folder:\n"
         "  ServerInfo.dat   the FTP account: server, user name and password, three words\n"
         "  play.log         the football program's log (host; only read)\n"
         "  play_copy.log    the host's snapshot of play.log, the file it uploads\n"
         "  dump.txt         the report of the host's last copy\n"
         "  games.txt        the local copy of the server's games counter\n"
         "  play<N>.log      the downloaded log of game N (spectator)\n"
         "\n"
         "More: man gridcaster, and /usr/share/doc/gridcaster/README.md.\n";
}

std::string VersionText() { return std::string(kProductName) + std::string(kVersion) + "\n"; }

std::string RefusalText(const std::string& word) {
  // The empty test must come first, since front() on an empty string is undefined; an empty
  // argument is reported as unexpected argument ''. A lone "-" counts as an option.
  const bool option = !word.empty() && word.front() == '-';
  return std::string("gridcaster: ") + (option ? "unknown option '" : "unexpected argument '") +
         Printable(word) + "'\nTry 'gridcaster --help' for more information.\n";
}

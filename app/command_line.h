// The program's command line: with no arguments it starts as always (connects and shows
// the main menu); --help and --version print and end without connecting; anything else is
// a mistake that is named on standard error.
//
// Rules: options are the long forms "--help" and "--version" and the short forms "-h" and
// "-V". A word that is not one of them, or any further word after the first, is refused:
// the program says which on standard error and ends with status 2. Help and version go to
// standard output and end with status 0.
#pragma once

#include <string>

#include "app/exit_status.h"

// What the command line asks for.
struct CommandLine {
  enum class Action { kRun, kHelp, kVersion, kRefuse };
  Action action = Action::kRun;
  std::string refused;  // the word that was not understood, for kRefuse
};

// Reads argv[1] onwards; argv[0] (the program's name) is not looked at.
CommandLine ParseCommandLine(int argc, const char* const* argv);

// The help text: usage, the keys, the files in the current folder, where to read more.
std::string HelpText();

// One line: the product's name and version.
std::string VersionText();

// The two lines printed on standard error for a refused word.
std::string RefusalText(const std::string& word);

// Gridcaster's entry: read the command line, check the working folder, read the FTP
// account, create and connect the game session, then run the main menu until the user
// leaves. Every way out ends the process with the terminal put back as it was: status 0,
// 2 for a command line that was not understood, 1 for a folder that cannot be written.
#include <cstdlib>
#include <iostream>
#include <string>

#include "app/command_line.h"
#include "app/failure_screen.h"
#include "app/interrupt.h"
#include "app/main_menu.h"
#include "app/patient_login.h"
#include "app/server_info.h"
#include "app/test_clocks.h"
#include "app/working_folder.h"
#include "display/colour_roles.h"
#include "net/game_session.h"
#include "platform/terminal_session.h"

namespace {

// Answers --help, --version and a refused command line; returns only to run the program.
void AnswerCommandLine(int argc, char** argv) {
  const CommandLine line = ParseCommandLine(argc, argv);
  switch (line.action) {
    case CommandLine::Action::kRun:
      return;
    case CommandLine::Action::kHelp:
      std::cout << HelpText() << std::flush;
      std::exit(0);
    case CommandLine::Action::kVersion:
      std::cout << VersionText() << std::flush;
      std::exit(0);
    case CommandLine::Action::kRefuse:
      std::cerr << RefusalText(line.refused) << std::flush;
      std::exit(kUsageErrorStatus);
  }
}

}  // namespace

int main(int argc, char** argv) {
  AnswerCommandLine(argc, argv);
  RequireWritableFolder();

  // The session lives for the whole run: the menu never returns, the process ends through
  // exit, and the operating system reclaims the connection.
  GameSession session(ClocksOfThisRun());

  // A wrong setting is told before anything is sent to the server.
  const ServerInfo account = ReadServerInfoFile();
  if (!account.settingsProblem.empty() || !LogInPatiently(session, AccountOf(account))) {
    PrintFailureScreen(account, session.ConnectResult());
    platform::EndProgram();
  }
  // No connection is held while the user is at the menu.
  session.Folder().Rest();

  // The handler goes in first, so that no Ctrl-C can end the program between the switch
  // of the terminal's mode and the handler that switches it back.
  platform::InstallInterruptHandler(HandleInterrupt);
  platform::UseShades(colours::Shades());
  platform::StartTerminalSession();
  // The menu's frame has fixed rows: it draws itself on a cleared screen, not from
  // wherever the shell's prompt was.
  ShowMainMenu(session);
}

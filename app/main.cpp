// Gridcaster's entry: read the command line, check the working folder, read the FTP
// account (or the web address that spectators read), create and connect the game session,
// then run the main menu until the user leaves. Every way out ends the process with the
// terminal put back as it was, with the status of app/exit_status.h.
#include <cstdlib>
#include <iostream>
#include <string>

#include "app/command_line.h"
#include "app/exit_status.h"
#include "app/failure_screen.h"
#include "app/interrupt.h"
#include "app/main_menu.h"
#include "app/patient_login.h"
#include "app/server_info.h"
#include "app/test_clocks.h"
#include "app/web_choice.h"
#include "app/web_failure_reason.h"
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
      std::exit(kEndedByUserStatus);
    case CommandLine::Action::kVersion:
      std::cout << VersionText() << std::flush;
      std::exit(kEndedByUserStatus);
    case CommandLine::Action::kRefuse:
      std::cerr << RefusalText(line.refused) << std::flush;
      std::exit(kUsageErrorStatus);
  }
}

// The failure screen with `reason`, and the end.
[[noreturn]] void FailStart(const ServerInfo& shown, const std::string& reason) {
  PrintFailureScreen(shown, reason);
  platform::EndProgram(kCouldNotStartStatus);
}

// Connects the session as ServerInfo.dat says: the FTP account, the web folder, or both.
// Returns only when the program can go on.
void ConnectSession(GameSession& session, const ServerInfo& account) {
  const WebChoice web = ReadWebChoice(account);
  const bool addressOnly = web.kind == WebChoice::Kind::kAddressOnly;
  const ServerInfo shown = addressOnly ? WithoutAccount(account) : account;
  if (!web.problem.empty() && ServerInfoFileProblem(account).empty()) FailStart(shown, web.problem);
  // A wrong setting is told before anything is sent to the server; a busy server is tried
  // again for a while.
  if (!addressOnly && (!account.settingsProblem.empty() ||
                       !LogInPatiently(session, AccountOf(account)))) {
    PrintFailureScreen(account, session.ConnectResult());
    platform::EndProgram(kCouldNotStartStatus);
  }
  // No connection is held while the user is at the menu.
  if (!addressOnly) session.Folder().Rest();
  if (web.kind == WebChoice::Kind::kNone || session.ConnectWeb(WebSourceOf(web))) return;
  // Beside the account, only a setting that can never work stops the start: a server that
  // is away now is said when a game is watched.
  const platform::RemoteStatus status = session.WebResult().status;
  if (addressOnly || status == platform::RemoteStatus::kNotTrusted ||
      status == platform::RemoteStatus::kBadName || status == platform::RemoteStatus::kLocalFileError) {
    FailStart(shown, WebFailureReason(session.WebResult()));
  }
}

}  // namespace

int main(int argc, char** argv) {
  AnswerCommandLine(argc, argv);
  RequireWritableFolder();

  // The session lives for the whole run: the menu never returns, the process ends through
  // exit, and the operating system reclaims the connection.
  GameSession session(ClocksOfThisRun());

  ConnectSession(session, ReadServerInfoFile());

  // The handler goes in first, so that no Ctrl-C can end the program between the switch
  // of the terminal's mode and the handler that switches it back.
  platform::InstallInterruptHandler(HandleInterrupt);
  platform::UseShades(colours::Shades());
  platform::UseEmphasis(colours::kMarker);
  platform::StartTerminalSession();
  // The menu's frame has fixed rows: it draws itself on a cleared screen, not from
  // wherever the shell's prompt was.
  ShowMainMenu(session);
}

// Gridcaster's entry: read the FTP account, create and connect the game session, then run
// the main menu until the user leaves. Every way out ends the process with status 0 and
// the terminal put back as it was.
#include <string>

#include "app/failure_screen.h"
#include "app/interrupt.h"
#include "app/main_menu.h"
#include "app/server_info.h"
#include "net/game_session.h"
#include "platform/terminal_session.h"

int main() {
  // The session lives for the whole run and is never released: the process ends through
  // exit, and the operating system reclaims the connection.
  TheSession() = new GameSession();

  const ServerInfo account = ReadServerInfoFile();
  if (!TheSession()->Connect(account.server, account.user, account.password)) {
    PrintFailureScreen(account.server, account.user);
    platform::EndProgram();
  }

  // The handler goes in first, so that no Ctrl-C can end the program between the switch
  // of the terminal's mode and the handler that switches it back.
  platform::InstallInterruptHandler(HandleInterrupt);
  platform::StartTerminalSession();
  ShowMainMenu();
}

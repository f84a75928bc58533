// The main menu. It keeps no state between rounds: every round draws the frame and the
// options on a cleared screen, fitted to the terminal's size, and waits for one of the
// keys 1 to 4. A resize, or a continue after Ctrl-Z, draws the menu again as it stands.
#include "app/main_menu.h"

#include "app/about.h"
#include "display/menu_screen.h"
#include "display/screen_size.h"
#include "host/start_new_game.h"
#include "platform/console.h"
#include "platform/terminal_session.h"
#include "spectator/find_game.h"

namespace {

ScreenSize TerminalScreen() {
  const platform::TerminalSize size = platform::GetTerminalSize();
  return ScreenSize{size.columns, size.rows};
}

// Reads keys until one of "1" to "4" comes; every other key is answered with the message
// on its fixed row. Ctrl-C is a key here, as everywhere a single key is read.
char ReadMenuChoice() {
  bool wrongKeyShown = false;
  for (;;) {
    if (platform::WaitForKeyToRead(-1) == platform::WaitResult::kScreenChanged) {
      platform::TakeScreenChange();
      DrawMainMenu(TerminalScreen(), wrongKeyShown);
      continue;
    }
    const char key = static_cast<char>(platform::ReadKey() & 0xFF);
    if (key >= '1' && key <= '4') return key;
    wrongKeyShown = true;
    DrawWrongKeyMessage(TerminalScreen());
  }
}

void RunChoice(GameSession& session, char choice) {
  switch (choice) {
    case '1':
      StartNewGame(session);
      break;
    case '2':
      FindGame(session);
      break;
    case '3':
      ShowAbout();
      break;
    default:
      // Option 4: out at once; the menu stays on the screen.
      platform::EndProgram();
  }
}

}  // namespace

void ShowMainMenu(GameSession& session) {
  for (bool first = true;; first = false) {
    // Keys typed while an action's last message was on the screen were meant for it, not
    // for the menu that follows.
    if (!first) platform::DiscardTypeAhead();
    platform::BeginFrame();
    DrawMainMenu(TerminalScreen());
    platform::EndFrame();
    RunChoice(session, ReadMenuChoice());
  }
}

// The main menu. It keeps no state between rounds: every round draws the frame and the
// options from the cursor's position and waits for one of the keys 1 to 4. The menu does
// not clear the screen itself; whatever ran before it did.
#include "app/main_menu.h"

#include <iostream>

#include "app/about.h"
#include "display/banner.h"
#include "display/screen_geometry.h"
#include "host/start_new_game.h"
#include "platform/console.h"
#include "platform/terminal_session.h"
#include "spectator/find_game.h"

namespace {

// Reads keys until one of "1" to "4" comes; every other key is answered with one line.
char ReadMenuChoice() {
  for (;;) {
    const char key = static_cast<char>(platform::ReadKey() & 0xFF);
    if (key >= '1' && key <= '4') {
      return key;
    }
    std::cout << "Please select a valid menu option." << std::endl;
  }
}

void RunChoice(char choice) {
  switch (choice) {
    case '1':
      StartNewGame();
      break;
    case '2':
      FindGame();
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

void PrintMenuOptions() {
  std::cout << "1 - Start new game" << std::endl;
  std::cout << "2 - Find a game" << std::endl;
  std::cout << "3 - About Gridcaster" << std::endl;
  std::cout << "4 - Exit" << std::endl;
}

void ShowMainMenu() {
  for (;;) {
    DrawBanner(screen::kMidfieldSpot);
    PrintMenuOptions();
    RunChoice(ReadMenuChoice());
  }
}

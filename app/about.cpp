// The About screen, printed from the top of a cleared screen in the normal colours.
#include "app/about.h"

#include <iostream>

#include "display/banner.h"
#include "platform/console.h"

namespace {

void PrintLine(const char* text) { std::cout << text << std::endl; }

void PrintAboutText() {
  std::cout << kProductName << kVersionText << "   *Server info located in ServerInfo.dat*"
            << std::endl;
  PrintLine("Written by the Gridcaster developers (contact: the project's issue tracker).");
  PrintLine("");
  PrintLine("One of the people playing in game must first start Gridcaster ");
  PrintLine("in server mode (option 1 in main menu). They will be given a game #. ");
  PrintLine("Other users can then log in and watch that game after connecting ");
  PrintLine("(menu option 2 will show a list of games in progress).");
  PrintLine("");
  PrintLine("Press Q at any time to quit during the game and shut down the program properly.");
  PrintLine("");
}

}  // namespace

void ShowAbout() {
  platform::ClearScreen();
  PrintAboutText();
  platform::PauseForKey();
  platform::ClearScreen();
}

// The About text, one row a line.
#include "display/about_screen.h"

#include <string>

#include "display/banner.h"
#include "display/canvas.h"
#include "display/colour_roles.h"
#include "display/too_small_screen.h"
#include "platform/console.h"

namespace {

// Draws the About screen from fixed text. DrawAboutScreen first lets ScreenFits decide whether the
// size will do; if so, the title row and each entry of kLines go on one Canvas, a row apiece, and
// DrawCanvas writes the result.
std::string TitleLine() {
  return std::string(kProductName) + std::string(kVersionText) +
         "   *Server info located in ServerInfo.dat*";
}

// The last entry is exactly 80 columns wide, so it just fits an 80-column terminal; Canvas::Put
// would cut off the end of a longer one.
const char* const kLines[] = {
    "Written by the Gridcaster developers (contact: the project's issue tracker).",
    "",
    "One of the people playing in game must first start Gridcaster ",
    "in server mode (option 1 in main menu). They will be given a game #. ",
    "Other users can then log in and watch that game after connecting ",
    "(menu option 2 will show a list of games in progress).",
    "",
    "Press Q at any time to quit during the game and shut down the program properly.",
    // The row the pause prompt leaves blank above it.
    "Press S while watching a game to see its scoring plays and the plays you missed.",
};

}  // namespace

void DrawAboutScreen(ScreenSize size) {
  if (!ScreenFits(size)) {
    DrawTooSmallScreen(size);
    return;
  }
  Canvas canvas(size);
  const unsigned char normal = colours::kNormal;
  int row = 0;
  canvas.Put(0, row++, TitleLine(), normal);
  for (const char* line : kLines) canvas.Put(0, row++, line, normal);
  // The title and nine entries have moved the counter to 10 by now.
  canvas.PlaceCursor(0, row);
  DrawCanvas(canvas);
}

// "Find a game": a screen of its own, as tall as the terminal. From row 0 the count line
// (and a line saying why the list could not be read, when it could not), then the games
// one a line, the highlighted one in the marker's colours, as many as the rows between
// hold from the first one shown; the row above the last for a notice ("Not a game number:
// abc"); and on the last row the prompt "Enter the game # you wish to view: " with the
// typed text on it. Nothing is drawn in the last row's last cell, so nothing scrolls.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "display/game_list.h"
#include "display/screen_size.h"

inline constexpr const char* kGameNumberPrompt = "Enter the game # you wish to view: ";

// What the screen shows.
struct GameChoiceView {
  std::vector<std::string> heading;  // the count line and what was said with it
  std::vector<GameLine> games;       // sorted by number
  int firstShown = 0;                // the index of the game on the list's first row
  int highlighted = -1;              // the index of the highlighted game; -1 for none
  std::string notice;                // on the row above the prompt
  std::string typed;                 // the line typed at the prompt
  std::size_t cursor = 0;            // where in the typed line the cursor stands
};

// How many rows of games the screen holds: those between the heading and the notice.
int GameChoiceListRows(ScreenSize size, const GameChoiceView& view);

// Draws the screen (only what changed since the frame before); the too-small message
// instead when the terminal is smaller than 80x22. The cursor waits in the typed text.
void DrawGameChoiceScreen(ScreenSize size, const GameChoiceView& view);

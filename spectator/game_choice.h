// The keys of "Find a game" (display/game_choice_screen.h): choosing the game to watch.
//
// Rules:
// - Up and Down move the highlight; Page Up and Page Down move it and the list by the rows
//   it has on the screen. Enter on an empty line watches the highlighted game; with no
//   game listed it asks again.
// - Typing edits the line at the prompt as a terminal user expects (platform/line_editor.h);
//   Enter takes it: a game number is watched, listed or not; B or Q (either case) goes
//   back to the menu; anything else is told back on the row above the prompt ("Not a game
//   number: abc") and the prompt asks again with an empty line.
// - Esc goes back to the menu from an empty line, and empties a line that holds text.
// - Ctrl-C ends the program as the interrupt does everywhere; a resize, Ctrl-L or a
//   continue after Ctrl-Z draws the screen again.
#pragma once

#include <string>
#include <vector>

#include "display/game_list.h"

// Shows the screen and reads keys until a game is chosen (its number) or the user goes
// back (0).
int ChooseGame(const std::vector<std::string>& heading, const std::vector<GameLine>& games);

// "Find a game": the frame with the ball at midfield; below the field the latest messages
// (the count line), the list of games, and the game-number prompt on the row after them,
// "Enter the game # you wish to view: ", with the typed text on it.
//
// Rows are shared out from row 20 down: the prompt takes one, the latest message at least
// one, the list what is left (as many games as fit, then "and N more"), and the earlier
// messages the rest. On a terminal of 22 rows that leaves the count line and the prompt.
#pragma once

#include <string>
#include <vector>

#include "display/game_list.h"
#include "display/message_area.h"
#include "display/screen_size.h"

inline constexpr const char* kGameNumberPrompt = "Enter the game # you wish to view: ";

// Clears the screen and draws it; the too-small message instead when the terminal is
// smaller than 80x22. The cursor waits after the prompt and the typed text, where the line
// editor echoes what is typed.
void DrawGameChoiceScreen(ScreenSize size, const MessageArea& messages,
                          const std::vector<GameLine>& games, const std::string& typed = "");

// The same screen's rows below the field alone, drawn over a screen that shows the frame
// with the ball at midfield already (the menu's, with the messages below it): rows 0 to 19
// are not written. Nothing when the terminal is smaller than 80x22. The cursor waits as
// above.
void DrawGameChoiceRows(ScreenSize size, const MessageArea& messages,
                        const std::vector<GameLine>& games, const std::string& typed = "");

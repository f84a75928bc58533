// The main menu's screen: the frame with the ball at midfield and the four options below
// it, one a row from row 20 on a console of 25 rows or more; on a smaller terminal all four
// on row 20, so that the field stays whole. The wrong-key message has one fixed row below
// the options (row 24, or 21), where each new one replaces the last.
#pragma once

#include "display/screen_size.h"

inline constexpr const char* kMenuOptions[] = {"1 - Start new game", "2 - Find a game",
                                               "3 - About Gridcaster", "4 - Exit"};
inline constexpr const char* kWrongKeyMessage = "Please select a valid menu option.";

// Clears the screen and draws the menu, with the wrong-key message when `wrongKey`; the
// too-small message instead when the terminal is smaller than 80x22. The cursor waits at
// the start of the message's row, or after the message.
void DrawMainMenu(ScreenSize size, bool wrongKey = false);

// Draws the wrong-key message on its row of the menu that is on the screen; nothing when
// the terminal is too small.
void DrawWrongKeyMessage(ScreenSize size);

// The main menu: the frame with the ball at midfield, four numbered options, and the
// dispatch of one key to hosting, watching, the About screen or the way out.
#pragma once

#include "net/game_session.h"

// Runs the menu on the session until the program ends; never returns.
[[noreturn]] void ShowMainMenu(GameSession& session);

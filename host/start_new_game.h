// The host's side: the main menu's "Start new game" action and the loop that publishes
// the football program's "play.log" until the host leaves.
//
// Closing the terminal (or the console window) while hosting takes the game off the server
// before the program ends; Ctrl-C ends it at once and leaves the game registered.
#pragma once

#include "net/game_session.h"

// Registers a new game on the server and hosts it: shows the host screen for the game and
// publishes "play.log" (host/publish_schedule.h says when) until B or Q; then the game is
// unregistered, the local working files are removed and the screen is cleared, and the menu
// comes back. When the server cannot be reached, nothing is registered or hosted: the
// message stays 2 seconds and the menu returns.
void StartNewGame(GameSession& session);

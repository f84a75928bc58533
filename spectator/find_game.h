// The main menu's "Find a game" action: tells how many games are in progress, lists the
// games whose logs are on the server, asks for a game number and watches that game.
//
// Rules:
// - The messages (the count line, the joining message) stand below the field in the
//   message area, and the list and the prompt on the rows after them: nothing scrolls.
// - The server could not be reached for the count: "Unable to reach the server.", a pause
//   of 2 seconds, and back to the menu.
// - Every game whose log is on the server can be watched, also one that the counter does
//   not count: the number is asked for whenever the list holds a game or the count is 1 or
//   more; otherwise the pause, and back to the menu. A list that cannot be read says why in
//   one line.
// - Any number may be typed; one that watches nothing (0, below 0, no number) comes back to
//   the menu, which is drawn on a cleared screen.
#pragma once

#include "net/game_session.h"

void FindGame(GameSession& session);

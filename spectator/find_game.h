// The main menu's "Find a game" action: tells how many games are in progress, lists the
// games whose logs are on the server, asks for a game number and watches that game.
//
// Rules:
// - The messages of the count stand below the field in the message area; the list is a
//   screen of its own (spectator/game_choice.h), and the joining message stands below the
//   field again: nothing scrolls.
// - The server could not be reached for the count: "Unable to reach the server.", a pause
//   of 2 seconds, and back to the menu.
// - Every game whose log is on the server can be watched, also one that the counter does
//   not count: the number is asked for whenever the list holds a game or the count is 1 or
//   more; otherwise the pause, and back to the menu. A list that cannot be read says why in
//   one line.
// - Any number may be typed, listed or not; going back draws the menu anew.
#pragma once

#include "net/game_session.h"

void FindGame(GameSession& session);

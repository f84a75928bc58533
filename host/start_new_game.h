// The host's side: the main menu's "Start new game" action and the loop that publishes
// the football program's "play.log" until the host leaves.
#pragma once

// Registers a new game on the server and hosts it; returns to the menu when the host
// leaves.
void StartNewGame();

// Shows the host screen for the game, uploads a snapshot of "play.log" at once and after
// every change of its size, and polls the keyboard every 25 ms. B or Q ends hosting: the
// game is unregistered, the local working files are removed and the screen is cleared.
void HostGame(int gameNumber);

// The host's side: the main menu's "Start new game" action and the loop that publishes
// the football program's "play.log" until the host leaves.
//
// Closing the terminal (or the console window) while hosting takes the game off the server
// before the program ends; Ctrl-C ends it at once and leaves the game registered.
#pragma once

// Registers a new game on the server and hosts it; returns to the menu when the host
// leaves. When the server cannot be reached, nothing is registered or hosted: the message
// stays 2 seconds and the menu returns.
void StartNewGame();

// Shows the host screen for the game and publishes "play.log" (host/publish_schedule.h
// says when) until B or Q; then the game is unregistered, the local working files are
// removed and the screen is cleared.
void HostGame(int gameNumber);

// The main menu's "Find a game" action: tells how many games are in progress, asks for a
// game number and watches that game.
#pragma once

void FindGame();

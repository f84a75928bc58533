// The spectator's loop: the watched game's scoreboard, refreshed from the server every
// 10 seconds until B or Q.
#pragma once

// Downloads the game's published log at once and then 10 seconds after the end of each
// redraw, redrawing the whole scoreboard from the local copy each time; polls the
// keyboard every 25 ms. Returns at once when the session is not active (a game number
// below 1); a leave key clears the screen and returns. The local copy stays.
void WatchGame(int gameNumber);

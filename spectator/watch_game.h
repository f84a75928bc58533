// The spectator's loop: the watched game's scoreboard, or its catch-up view, kept up to
// date from the server every 10 seconds until B or Q.
//
// Rules:
// - The first refresh comes at once, each next one 10 seconds after the end of the
//   previous redraw. A refresh brings the local copy of the log up to date with as few
//   bytes as its change allows (spectator/log_copy.h) and redraws the view shown from it.
// - The values that the scoreboard holds from one refresh to the next (the quarter, score
//   and clock that a log without them leaves as they were) belong to this watching: each
//   watching starts afresh, and so does a refresh that finds another log in place of the
//   one before (spectator/log_identity.h).
// - Between refreshes the loop waits for a key without using the processor: a key is
//   answered at once; a resize of the terminal, or a continue after Ctrl-Z, redraws the
//   view from the last reading (the plays before the play text that a taller terminal
//   shows come with the next refresh); the status on row 1 is drawn again as its age
//   ticks.
// - A terminal under 80x22 shows the too-small message in place of the view, and the
//   refreshes go on.
// - Keys: spectator/watch_keys.h. A leave key clears the screen and returns; the local copy
//   stays in the current folder.
#pragma once

#include "net/game_session.h"

// Watches game `gameNumber` while the session is active; returns at once when it is not
// (a game number below 1), touching neither the screen nor the server.
void WatchGame(GameSession& session, int gameNumber);

// The keys of the watched game's two views. On the scoreboard, S or s opens the catch-up
// view; on the view, S, s, Enter, Esc or a space goes back to the scoreboard. B, b, Q or q
// leave the game from both. On the view, Up, Down, Page Up, Page Down, Home and End scroll
// its scores and turnovers. Every other key does nothing; an arrow or function key, which
// comes as a lead code and a second code, is taken whole, so that its second code (Page
// Down gives that of "Q") is never read as a letter.
#pragma once

namespace spectator {

enum class WatchKey {
  kNone,
  kLeave,
  kOpenCatchUp,
  kBackToScoreboard,
  kScrollUp,
  kScrollDown,
  kPageUp,
  kPageDown,
  kScrollHome,
  kScrollEnd,
};

// What a key's code means on the view shown (compared by its low eight bits).
WatchKey MeaningOfKey(int code, bool catchUpShown);

// What an arrow or function key (its lead code and its second code) means on the view.
WatchKey MeaningOfExtendedKey(int lead, int second, bool catchUpShown);

// Reads the waiting key (both codes of a two-code key) and tells what it means.
WatchKey ReadWatchKey(bool catchUpShown);

}  // namespace spectator

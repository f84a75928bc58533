// The program's exit statuses: what a script that started it can tell from the status.
//
// Rules:
// - 0: the user ended the program (menu option 4), or its terminal went away (hang-up,
//   end of input, termination signal).
// - 1: the program could not start: the login failed (the failure screen says why), or
//   the folder cannot be written. (A terminal that cannot place the cursor gets plain
//   text.)
// - 2: the command line (or the test-only clocks setting) was not understood.
// - 130: Ctrl-C ended it (128 plus the interrupt signal's number, as shells report it).
#pragma once

inline constexpr int kEndedByUserStatus = 0;
inline constexpr int kCouldNotStartStatus = 1;
inline constexpr int kUsageErrorStatus = 2;
inline constexpr int kInterruptedStatus = 130;

// The folder the program runs in. Every working file lives there (the counter's copy, the
// host's snapshot and report, the spectator's downloaded logs), so a folder the program
// cannot write to would make every answer false ("no games in progress" with games on the
// server). Start-up checks it before anything else and ends when it cannot be written.
#pragma once

// Returns when the current folder can be written; otherwise says so on standard error
// (the folder's path and the reason) and ends the program with kCouldNotStartStatus.
void RequireWritableFolder();

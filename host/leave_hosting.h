// The host's way out: the game taken off the server (its count lowered, its published log
// deleted) and the local working files removed.
//
// Rules:
// - Leaving with B or Q tries for a few seconds while the server fails for a passing
//   reason (the connection, a time-out, a "try later" reply); if it still fails, the host is
//   told that game #N could not be removed from the server and why, and the message stays
//   a few seconds (a key ends the wait) before the menu returns.
// - After a hang-up there is no one to tell: one quick try, then the program ends.
#pragma once

#include "host/host_view.h"
#include "platform/remote_folder.h"

// "Returning to server. Please standby...", the game off the server, the working files
// removed, the screen cleared.
void LeaveHosting(platform::RemoteFolder& folder, int gameNumber, HostView& view);

// The game off the server in one quick try, the working files removed, and the end of the
// program.
[[noreturn]] void LeaveAfterHangUp(platform::RemoteFolder& folder, int gameNumber);

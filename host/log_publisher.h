// Publishing the host's game: one snapshot of the football program's "play.log", uploaded
// as the game's published log play<N>.log for spectators to download.
//
// Rules:
// - The log is first copied to "play_copy.log" (its one-line report goes into "dump.txt"),
//   so the football program may go on writing while the upload runs.
// - Only a snapshot copied by this call is uploaded: when the copy fails (no play.log), a
//   "play_copy.log" left from before is never published.
// - The snapshot replaces the published log whole at once (the folder's Write), so a
//   spectator never downloads half a snapshot.
// - The outcome comes back: success once the published name holds the snapshot; a failed
//   copy is kLocalFileError, a failed upload the server's reason.
#pragma once

#include "platform/remote_folder.h"
#include "platform/remote_result.h"

// Copies "play.log" and uploads the copy as the game's published log.
platform::RemoteResult PublishLog(platform::RemoteFolder& folder, int gameNumber);

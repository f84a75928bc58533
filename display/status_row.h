// The status of a live screen: one short text on the field's first row (a blank row),
// right-aligned so that it ends at column 78, in the field's colours. Every other cell of
// the screen stays as it is.
//
// The loops give the status as a value (what happened, how long ago, and the reason's
// words); its text is made here:
//   spectator: "updated 12 s ago", "updated 3 min ago", "no change for 14 min" (from ten
//              minutes on), "final", "game ended", "waiting for the host",
//              "server unreachable (timed out)" / "(connection lost)" / "(refused)";
//   host:      "published 4 s ago", "upload failed (connection lost), trying again",
//              "waiting for play.log in this folder".
#pragma once

#include <string>
#include <string_view>

#include "display/screen_size.h"

class Canvas;

enum class StatusKind {
  kNone,               // no status: the row stays blank
  kUpdated,            // the log last changed on the server ageSeconds ago
  kFinal,              // the log says the game is over
  kGameEnded,          // the log is gone from the server after it had been there
  kWaitingForHost,     // the log has not been on the server yet
  kServerUnreachable,  // the download failed for another reason
  kPublished,          // the host's last upload succeeded ageSeconds ago
  kUploadFailed,       // the host's last upload failed; it tries again
  kWaitingForPlayLog,  // the host's folder holds no play.log yet
  kServerBusy,         // the server turned the refresh away as full; the next one tries again
  kNoAnswer,           // a refresh or an upload has waited ageSeconds for the server
};

struct Status {
  StatusKind kind = StatusKind::kNone;
  long long ageSeconds = 0;  // kUpdated and kPublished
  std::string reason;        // kServerUnreachable and kUploadFailed: "timed out", ...
};

// The status's text; empty for kNone.
std::string StatusText(const Status& status);

// Puts the status's text on row 1, ending at column 78, in white on green.
void PutStatus(Canvas& canvas, const Status& status);

// Draws row 1 again (the field's blank row, `left` from the field's first column on, and
// the status) over the screen; nothing when the terminal is too small. Leaves the cursor
// in the screen's bottom-right corner.
void DrawStatusRow(ScreenSize size, const Status& status, std::string_view left = {});

// Puts `left` (the scoreboard's team with the ball) on row 1 from the field's first
// column, in the field's colours, cut to leave room for the longest status.
void PutStatusRowLeft(Canvas& canvas, std::string_view left);

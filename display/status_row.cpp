// The status texts and their place on the field's first row.
#include "display/status_row.h"

#include <string>

#include "display/age_text.h"
#include "display/canvas.h"
#include "display/colour_roles.h"
#include "display/screen_geometry.h"
#include "platform/console.h"

namespace {

// " (reason)" when there is a reason, nothing otherwise.
std::string InParentheses(const std::string& reason) {
  // The leading blank belongs to the parentheses, so an empty reason gives "upload failed, trying
  // again" with no gap before the comma.
  return reason.empty() ? "" : " (" + reason + ")";
}

}  // namespace

std::string StatusText(const Status& status) {
  switch (status.kind) {
    case StatusKind::kNone:
      return "";
    case StatusKind::kUpdated:
      return ChangeText(status.ageSeconds);
    case StatusKind::kFinal:
      return "final";
    case StatusKind::kGameEnded:
      return "game ended";
    case StatusKind::kWaitingForHost:
      return "waiting for the host";
    case StatusKind::kServerUnreachable:
      return "server unreachable" + InParentheses(status.reason);
    case StatusKind::kPublished:
      return "published " + AgeText(status.ageSeconds) + " ago";
    case StatusKind::kUploadFailed:
      return "upload failed" + InParentheses(status.reason) + ", trying again";
    case StatusKind::kServerBusy:
      return "server busy, trying again";
    case StatusKind::kNoAnswer:
      // The wait stays in plain seconds however long it lasts: 75 gives "75 s".
      return "no answer from the server for " + std::to_string(status.ageSeconds) + " s";
    // Leaves the switch for the return below it, so a kind without a case of its own would get
    // that text too.
    case StatusKind::kWaitingForPlayLog:
      break;
  }
  return "waiting for play.log in this folder";
}

void PutStatus(Canvas& canvas, const Status& status) {
  // A text longer than the row keeps its beginning.
  const std::string text = Printable(StatusText(status), screen::kRowWidth);
  // One past the end column less the length: "final" starts at 79 - 5 = 74 and fills columns 74 to
  // 78.
  const int start = screen::kStatusEndColumn + 1 - static_cast<int>(text.size());
  canvas.Put(start, screen::kStatusRow, text, colours::kFrame);
}

void PutStatusRowLeft(Canvas& canvas, std::string_view left) {
  canvas.Put(screen::kStatusLeftColumn, screen::kStatusRow, left,
             colours::kFrame, screen::kStatusLeftWidth);
}

void DrawStatusRow(ScreenSize size, const Status& status, std::string_view left) {
  if (!ScreenFits(size)) return;
  Canvas canvas(size);
  // Blanks the whole row first, or a shorter text would leave the end of a longer one standing.
  canvas.Put(0, screen::kStatusRow, std::string(screen::kRowWidth, ' '), colours::kFrame);
  PutStatusRowLeft(canvas, left);
  // Put after the left text, which reaches column 37 at most, so a status of more than 41
  // characters covers its end.
  PutStatus(canvas, status);
  canvas.PlaceCursor(canvas.Columns() - 1, canvas.Rows() - 1);
  DrawCanvasRows(canvas, screen::kStatusRow, screen::kStatusRow);
}

// The host screen's rows below the field.
#include "display/host_screen.h"

#include <string>

#include "display/banner.h"
#include "display/canvas.h"
#include "display/colour_roles.h"
#include "display/leave_keys.h"
#include "display/screen_geometry.h"
#include "display/too_small_screen.h"
#include "platform/console.h"

namespace {

// The classic rows fit when the hint's row is not past the last.
int HintRow(ScreenSize size) {
  return screen::kHostHintRow < size.rows ? screen::kHostHintRow : screen::kCompactHostHintRow;
}

}  // namespace

void DrawHostScreen(ScreenSize size, int gameNumber, const Status& status) {
  if (!ScreenFits(size)) {
    DrawTooSmallScreen(size);
    return;
  }
  Canvas canvas(size);
  PutBanner(canvas, screen::kMidfieldSpot);
  PutStatus(canvas, status);
  const unsigned char normal = colours::kNormal;
  canvas.Put(0, screen::kHostGameRow, "This is game #" + std::to_string(gameNumber), normal);
  const int hintRow = HintRow(size);
  canvas.Put(0, hintRow, kLeaveHint, normal);
  if (hintRow + 1 < canvas.Rows()) {
    canvas.PlaceCursor(0, hintRow + 1);
  } else {
    canvas.PlaceCursor(canvas.Columns() - 1, canvas.Rows() - 1);
  }
  DrawCanvas(canvas);
}

// The main menu's rows below the field.
#include "display/menu_screen.h"

#include <string>

#include "display/banner.h"
#include "display/canvas.h"
#include "display/colour_roles.h"
#include "display/screen_geometry.h"
#include "display/too_small_screen.h"
#include "platform/console.h"

namespace {

// Blanks between two options on the compact row.
constexpr int kCompactGap = 3;

bool Classic(ScreenSize size) { return size.rows >= kClassicScreen.rows; }

int MessageRow(ScreenSize size) {
  return Classic(size) ? screen::kMenuMessageRow : screen::kCompactMenuMessageRow;
}

void PutOptions(Canvas& canvas, ScreenSize size) {
  int row = screen::kMenuOptionsRow;
  int column = 0;
  for (const char* option : kMenuOptions) {
    if (Classic(size)) {
      canvas.Put(0, row++, option, colours::kNormal);
    } else {
      column = canvas.Put(column, row, option, colours::kNormal) + kCompactGap;
    }
  }
}

// The message on its row; the cursor after it, or at the row's start without it.
void PutMessage(Canvas& canvas, ScreenSize size, bool wrongKey) {
  const int row = MessageRow(size);
  const int end = wrongKey ? canvas.Put(0, row, kWrongKeyMessage, colours::kNormal) : 0;
  canvas.PlaceCursor(end, row);
}

}  // namespace

void DrawMainMenu(ScreenSize size, bool wrongKey) {
  if (!ScreenFits(size)) {
    DrawTooSmallScreen(size);
    return;
  }
  Canvas canvas(size);
  PutBanner(canvas, screen::kMidfieldSpot);
  PutOptions(canvas, size);
  PutMessage(canvas, size, wrongKey);
  DrawCanvas(canvas);
}

void DrawWrongKeyMessage(ScreenSize size) {
  if (!ScreenFits(size)) return;
  Canvas canvas(size);
  PutMessage(canvas, size, true);
  DrawCanvasRows(canvas, MessageRow(size), MessageRow(size));
}

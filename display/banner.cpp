// The title row and the field with the ball below it.
#include "display/banner.h"

#include <string>

#include "display/canvas.h"
#include "display/colour_roles.h"
#include "display/field.h"
#include "display/screen_geometry.h"
#include "platform/console.h"

namespace {

// Blanks after the version, so that the title row is as wide as the field's rows.
constexpr std::size_t kTitleFill = screen::kRowWidth - kProductName.size() - kVersionText.size();

}  // namespace

void PutBanner(Canvas& canvas, int spot) {
  const std::string title =
      std::string(kProductName) + std::string(kVersionText) + std::string(kTitleFill, ' ');
  canvas.Put(0, screen::kTitleRow, title, colours::kFrame);
  PutField(canvas, spot);
}

void DrawBanner(int spot) {
  Canvas canvas({screen::kRowWidth + 1, screen::kRowBelowField + 1});
  PutBanner(canvas, spot);
  canvas.PlaceCursor(0, screen::kRowBelowField);
  DrawCanvasRows(canvas, screen::kTitleRow, screen::kLastFieldRow);
}

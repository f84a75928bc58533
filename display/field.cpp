// The football field under the title row, and the ball marker at the ball spot's column.
#include "display/field.h"

#include "display/canvas.h"
#include "display/colour_roles.h"
#include "display/screen_geometry.h"
#include "platform/console.h"

namespace {

constexpr const char* kBlankRow =
    "                                                                               ";
constexpr const char* kYardNumbers =
    "              G   10   20   30   40   50   40   30   20   10    G              ";
constexpr const char* kSideLine =
    "        ---------------------------------------------------------------        ";
constexpr const char* kFieldRow =
    "        |     |    |    |    |    |    |    |    |    |    |    |     |        ";

// The text of a field row: a blank row, the yard numbers, a side line, the 13 rows between
// the side lines, a side line, the yard numbers, a blank row.
const char* FieldRowText(int row) {
  if (row == screen::kFirstFieldRow || row == screen::kLastFieldRow) return kBlankRow;
  if (row == screen::kFirstFieldRow + 1 || row == screen::kLastFieldRow - 1) return kYardNumbers;
  if (row == screen::kFirstMarkerRow - 1 || row == screen::kLastMarkerRow + 1) return kSideLine;
  return kFieldRow;
}

}  // namespace

int MarkerColumn(int spot) {
  const int half = spot / 2;  // C++ division truncates towards zero
  return spot >= 0 ? screen::kRightGoalLineColumn - half : screen::kLeftGoalLineColumn - half;
}

void PutField(Canvas& canvas, int spot) {
  for (int row = screen::kFirstFieldRow; row <= screen::kLastFieldRow; ++row) {
    canvas.Put(0, row, FieldRowText(row), colours::kFrame);
  }
  const int column = MarkerColumn(spot);
  for (int row = screen::kFirstMarkerRow; row <= screen::kLastMarkerRow; ++row) {
    const bool end = row == screen::kFirstMarkerRow || row == screen::kLastMarkerRow;
    canvas.Put(column, row, end ? ">" : "|", colours::kMarker);
  }
}

void DrawField(int spot) {
  Canvas canvas({screen::kRowWidth + 1, screen::kRowBelowField + 1});
  PutField(canvas, spot);
  canvas.PlaceCursor(0, screen::kRowBelowField);
  DrawCanvasRows(canvas, screen::kFirstFieldRow, screen::kLastFieldRow);
  platform::SetTextAttribute(colours::kMarker);
}

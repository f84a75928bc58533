// The football field under the title row, and the ball marker at the ball spot's column.
#include "display/field.h"

#include <iostream>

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

// The rows between the side lines, which the ball marker covers.
constexpr int kFieldRows = screen::kLastMarkerRow - screen::kFirstMarkerRow + 1;

void PrintRow(const char* text) { std::cout << text << std::endl; }

void PrintRows() {
  PrintRow(kBlankRow);
  PrintRow(kYardNumbers);
  PrintRow(kSideLine);
  for (int r = 0; r < kFieldRows; ++r) PrintRow(kFieldRow);
  PrintRow(kSideLine);
  PrintRow(kYardNumbers);
  PrintRow(kBlankRow);
}

void PrintMarker(int column) {
  for (int r = 0; r < kFieldRows; ++r) {
    platform::SetCursorPosition(column, screen::kFirstMarkerRow + r);
    PrintRow(r == 0 || r == kFieldRows - 1 ? ">" : "|");
  }
}

}  // namespace

int MarkerColumn(int spot) {
  const int half = spot / 2;  // C++ division truncates towards zero
  return spot >= 0 ? screen::kRightGoalLineColumn - half : screen::kLeftGoalLineColumn - half;
}

void DrawField(int spot) {
  PrintRows();
  platform::SetTextAttribute(platform::kAttributeMarker);
  PrintMarker(MarkerColumn(spot));
  platform::SetCursorPosition(0, screen::kRowBelowField);
}

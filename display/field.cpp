// The football field under the title row, and the ball marker at the ball spot's column.
#include "display/field.h"

#include <iostream>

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

constexpr int kFieldRows = 13;
constexpr int kFirstFieldRow = 4;
constexpr int kRightGoalLine = 64;
constexpr int kLeftGoalLine = 14;
constexpr int kRowBelowField = 20;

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
    platform::SetCursorPosition(column, kFirstFieldRow + r);
    PrintRow(r == 0 || r == kFieldRows - 1 ? ">" : "|");
  }
}

}  // namespace

int MarkerColumn(int spot) {
  const int half = spot / 2;  // C++ division truncates towards zero
  return spot >= 0 ? kRightGoalLine - half : kLeftGoalLine - half;
}

void DrawField(int spot) {
  PrintRows();
  platform::SetTextAttribute(platform::kAttributeMarker);
  PrintMarker(MarkerColumn(spot));
  platform::SetCursorPosition(0, kRowBelowField);
}

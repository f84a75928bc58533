// The down-and-distance panel, line by line at the cursor.
#include "display/down_and_distance_panel.h"

#include <iostream>
#include <string>

namespace {

constexpr const char* kOrdinals[] = {"  1st", "  2nd", "  3rd", "  4th"};

void PrintLine(const std::string& line) { std::cout << line << std::endl; }

}  // namespace

void DrawDownAndDistance(const DownAndDistance& downAndDistance) {
  PrintLine("");
  PrintLine("  Down");
  if (downAndDistance.down >= 1 && downAndDistance.down <= 4) {
    PrintLine(kOrdinals[downAndDistance.down - 1]);
    PrintLine("");
  }
  PrintLine("  Dist");
  const std::string& distance = downAndDistance.distance;
  PrintLine(distance == kGoalToGo ? "  " + distance : "   " + distance);
}

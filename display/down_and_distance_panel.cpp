// The down-and-distance panel, line by line.
#include "display/down_and_distance_panel.h"

#include <iostream>

#include "display/canvas.h"
#include "display/colour_roles.h"
#include "display/screen_geometry.h"
#include "platform/console.h"

namespace {

// Builds the panel's text once in PanelLines, which both outputs share: PutDownAndDistance places
// the lines on a canvas, DrawDownAndDistance streams them to standard output.
constexpr const char* kOrdinals[] = {"  1st", "  2nd", "  3rd", "  4th"};

}  // namespace

std::vector<std::string> PanelLines(const DownAndDistance& downAndDistance) {
  std::vector<std::string> lines = {"  Down"};
  // Keeps the index into kOrdinals within its four entries. For other values the ordinal and its
  // empty line are both left out, so the panel has three lines instead of five and the distance
  // moves up two rows.
  if (downAndDistance.down >= 1 && downAndDistance.down <= 4) {
    lines.push_back(kOrdinals[downAndDistance.down - 1]);
    lines.push_back("");
  }
  lines.push_back("  Dist");
  const std::string& distance = downAndDistance.distance;
  lines.push_back(distance == kGoalToGo ? "  " + distance : "   " + distance);
  return lines;
}

void PutDownAndDistance(Canvas& canvas, const DownAndDistance& downAndDistance) {
  int row = screen::kPanelLabelRow;
  for (const std::string& line : PanelLines(downAndDistance)) {
    canvas.Put(0, row++, line, colours::kFrame);
  }
}

void DrawDownAndDistance(const DownAndDistance& downAndDistance) {
  std::cout << std::endl;
  for (const std::string& line : PanelLines(downAndDistance)) std::cout << line << std::endl;
}

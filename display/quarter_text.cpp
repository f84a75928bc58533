// The quarter's two forms on the screens.
#include "display/quarter_text.h"

std::string QuarterText(int quarter) {
  return quarter == kOvertimeQuarter ? "OT" : std::to_string(quarter);
}

std::string QuarterField(int quarter) {
  if (quarter == kOvertimeQuarter) return "OT";
  return quarter >= 1 && quarter < kOvertimeQuarter ? "Q" + std::to_string(quarter) : "Q?";
}

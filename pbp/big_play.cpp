// Big plays: the banner of the first of touchdown, field goal, interception or fumble
// that the play text holds, written over the middle of the field.
#include "pbp/big_play.h"

#include <iostream>

#include "pbp/text_search.h"
#include "platform/console.h"

namespace {

// The row of the field that the banners are written on.
constexpr int kBannerRow = 10;

// Prints a banner from (column, kBannerRow) and ends its line.
void PrintBanner(int column, const char* banner) {
  platform::SetCursorPosition(column, kBannerRow);
  std::cout << banner << std::endl;
}

}  // namespace

bool ShowBigPlay(std::string playText) {
  if (pbp::Contains(playText, "Touchdown")) {
    PrintBanner(31, "!!!!TOUCHDOWN!!!!");
  } else if (pbp::Contains(playText, "goal") && pbp::Contains(playText, "good")) {
    PrintBanner(34, "FIELD GOAL!");
  } else if (pbp::Contains(playText, "intercept")) {
    PrintBanner(33, "INTERCEPTION!");
  } else if (pbp::Contains(playText, "fumble")) {
    PrintBanner(41, "FUMBLE!");
  } else {
    return true;
  }
  return false;
}

// The big-play banners and where each one starts on the banner row.
#include "display/big_play_banner.h"

#include <iostream>

#include "display/screen_geometry.h"
#include "platform/console.h"

namespace {

struct Banner {
  int column;
  const char* text;
};

Banner BannerOf(BigPlay bigPlay) {
  switch (bigPlay) {
    case BigPlay::kTouchdown:
      return {screen::kTouchdownColumn, "!!!!TOUCHDOWN!!!!"};
    case BigPlay::kFieldGoal:
      return {screen::kFieldGoalColumn, "FIELD GOAL!"};
    case BigPlay::kInterception:
      return {screen::kInterceptionColumn, "INTERCEPTION!"};
    case BigPlay::kFumble:
      break;
  }
  return {screen::kFumbleColumn, "FUMBLE!"};
}

}  // namespace

bool ShowBigPlay(std::optional<BigPlay> bigPlay) {
  if (!bigPlay) return true;
  const Banner banner = BannerOf(*bigPlay);
  platform::SetCursorPosition(banner.column, screen::kBigPlayRow);
  std::cout << banner.text << std::endl;
  return false;
}

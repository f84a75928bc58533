// The big-play banners, where each one starts on the banner row, and their words.
#include "display/big_play_banner.h"

#include <iostream>

#include "display/canvas.h"
#include "display/colour_roles.h"
#include "display/screen_geometry.h"
#include "platform/console.h"

// Turns a big play into its banner or its word, and shows the banner in one of two ways:
// PutBigPlay puts it on a canvas that is drawn later, ShowBigPlay prints it straight to the
// terminal. Both take the column and text from BannerOf, so the two ways agree.
BigPlayBanner BannerOf(BigPlay bigPlay) {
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

// The words are string literals, so a caller may keep the pointer for the whole run.
const char* BigPlayWord(BigPlay bigPlay) {
  switch (bigPlay) {
    case BigPlay::kTouchdown:
      return "TOUCHDOWN";
    case BigPlay::kFieldGoal:
      return "FIELD GOAL";
    case BigPlay::kInterception:
      return "INTERCEPTION";
    case BigPlay::kFumble:
      break;
  }
  return "FUMBLE";
}

bool PutBigPlay(Canvas& canvas, std::optional<BigPlay> bigPlay) {
  if (!bigPlay) return true;
  const BigPlayBanner banner = BannerOf(*bigPlay);
  canvas.Put(banner.column, screen::kBigPlayRow, banner.text, colours::kFrame);
  return false;
}

bool ShowBigPlay(std::optional<BigPlay> bigPlay) {
  if (!bigPlay) return true;
  const BigPlayBanner banner = BannerOf(*bigPlay);
  platform::SetCursorPosition(banner.column, screen::kBigPlayRow);
  // std::endl also flushes, so the banner does not wait in the stream's buffer.
  std::cout << banner.text << std::endl;
  return false;
}

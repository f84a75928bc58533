// The title row and the field with the ball below it.
#include "display/banner.h"

#include <iostream>
#include <string>

#include "display/field.h"
#include "display/screen_geometry.h"
#include "platform/console.h"

namespace {

// Blanks after the version, so that the title row is as wide as the field's rows.
constexpr std::size_t kTitleFill = screen::kRowWidth - kProductName.size() - kVersionText.size();

}  // namespace

void DrawBanner(int spot) {
  platform::SetTextAttribute(platform::kAttributeFrame);
  std::cout << kProductName << kVersionText << std::string(kTitleFill, ' ') << std::endl;
  DrawField(spot);
  platform::SetCursorPosition(0, screen::kRowBelowField);
  platform::SetTextAttribute(platform::kAttributeNormal);
}

// The title bar in row 0 and the field with the ball below it.
#include "app/banner.h"

#include <iostream>
#include <string>

#include "display/field.h"
#include "platform/console.h"

namespace {

constexpr int kTitleFill = 58;  // spaces after the version: 79 characters in all
constexpr int kRowBelowField = 20;

}  // namespace

void DrawBanner(int spot) {
  platform::SetTextAttribute(platform::kAttributeFrame);
  std::cout << kProductName << kVersionText << std::string(kTitleFill, ' ') << std::endl;
  DrawField(spot);
  platform::SetCursorPosition(0, kRowBelowField);
  platform::SetTextAttribute(platform::kAttributeNormal);
}

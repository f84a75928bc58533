// The Windows console's attributes with and without NO_COLOR: the program's own colours as
// they are, or, where no colours are wanted, the console's own attribute for everything
// and that attribute reversed for the one that must stand out.
#include <gtest/gtest.h>

#include <cstdlib>

#include "display/colour_roles.h"
#include "platform/console.h"
#include "platform/win/console_colours.h"

namespace {

// The console's own attribute of the cases: yellow on blue, with the grid's bottom line.
constexpr WORD kOwn = 0x1E | COMMON_LVB_UNDERSCORE;

class ConsoleColoursWin : public ::testing::Test {
 protected:
  void SetUp() override { platform::UseEmphasis(colours::kMarker); }
  void TearDown() override {
    _putenv_s("NO_COLOR", "");  // an empty value removes the variable on Windows
    platform::win::NoteColours(platform::kAttributeNormal);
  }
};

TEST_F(ConsoleColoursWin, ColoursAreTheProgramsOwnUnlessNoColorIsSet) {
  _putenv_s("NO_COLOR", "");
  platform::win::NoteColours(kOwn);
  EXPECT_FALSE(platform::win::NoColours());
  for (unsigned char attribute : {colours::kFrame, colours::kMarker, colours::kNormal}) {
    EXPECT_EQ(platform::win::ShownAttribute(attribute), attribute);
  }
}

TEST_F(ConsoleColoursWin, WithoutColoursTheMarkerIsTheConsolesOwnReversed) {
  _putenv_s("NO_COLOR", "1");
  platform::win::NoteColours(kOwn);
  EXPECT_TRUE(platform::win::NoColours());
  EXPECT_EQ(platform::win::ShownAttribute(colours::kMarker), 0xE1 | COMMON_LVB_UNDERSCORE);
  EXPECT_EQ(platform::win::ShownAttribute(colours::kHighlight), 0xE1 | COMMON_LVB_UNDERSCORE);
  EXPECT_EQ(platform::win::ShownAttribute(colours::kFrame), kOwn);
  EXPECT_EQ(platform::win::ShownAttribute(colours::kNormal), kOwn);
}

}  // namespace

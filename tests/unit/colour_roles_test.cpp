// The screens' table of colours: the roles' attributes, each shade's xterm index against its
// red, green and blue, and what a 16-colour and a 256-colour terminal are sent for each role
// once the table is given and before it is.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "display/colour_roles.h"
#include "platform/console.h"
#include "platform/escape_sequences.h"

namespace {

using platform::Shade;

// The colour of an index of xterm's 256-colour palette: the 6x6x6 cube from 16 on, and
// bright white at 15 (the one entry below 16 that the table uses).
struct Rgb {
  int red, green, blue;
  bool operator==(const Rgb&) const = default;
};
Rgb XtermColour(int index) {
  if (index == 15) return {0xff, 0xff, 0xff};
  const int levels[] = {0, 95, 135, 175, 215, 255};
  const int cube = index - 16;
  return {levels[cube / 36], levels[(cube / 6) % 6], levels[cube % 6]};
}

TEST(ColourRolesTest, TheRolesAreTheFieldsAttributes) {
  EXPECT_EQ(colours::kFrame, 0x2F);   // bright white on green
  EXPECT_EQ(colours::kMarker, 0x29);  // bright blue on green
  EXPECT_EQ(colours::kNormal, 0x07);  // the terminal's own
}

TEST(ColourRolesTest, EachShadesXtermIndexIsItsColour) {
  struct Row {
    Shade shade;
    int colour;
    Rgb rgb;
    int xterm;
  };
  const Row rows[] = {
      {colours::kFieldGreen, 2, {0x00, 0x5f, 0x00}, 22},
      {colours::kMarkerBlue, 9, {0x87, 0xaf, 0xff}, 111},
      {colours::kFieldWhite, 15, {0xff, 0xff, 0xff}, 15},
  };
  ASSERT_EQ(colours::Shades().size(), std::size(rows));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.xterm);
    EXPECT_EQ(row.shade.colour, row.colour);
    EXPECT_EQ((Rgb{row.shade.red, row.shade.green, row.shade.blue}), row.rgb);
    EXPECT_EQ(row.shade.xterm256, row.xterm);
    EXPECT_EQ(XtermColour(row.shade.xterm256), row.rgb);
  }
}

TEST(ColourRolesTest, EachTerminalIsSentTheRolesInItsOwnColours) {
  namespace escapes = platform::escapes;
  const std::span<const Shade> none;
  struct Row {
    unsigned char role;
    std::string sixteen;
    std::string shaded;    // 256 colours, the table given
    std::string unshaded;  // 256 colours, no table
  };
  const Row rows[] = {
      {colours::kFrame, "\x1b[97;42m", "\x1b[38;5;15;48;5;22m", "\x1b[38;5;15;48;5;2m"},
      {colours::kMarker, "\x1b[94;42m", "\x1b[38;5;111;48;5;22m", "\x1b[38;5;12;48;5;2m"},
      {colours::kNormal, "\x1b[0m", "\x1b[0m", "\x1b[0m"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.role));
    EXPECT_EQ(escapes::Colours(row.role), row.sixteen);
    EXPECT_EQ(escapes::Colours256(row.role, colours::Shades()), row.shaded);
    EXPECT_EQ(escapes::Colours256(row.role, none), row.unshaded);
  }
}

TEST(ColourRolesTest, TheShadesGivenAreTheShadesKept) {
  const std::vector<Shade> before(platform::Shades().begin(), platform::Shades().end());
  platform::UseShades(colours::Shades());
  ASSERT_EQ(platform::Shades().size(), colours::Shades().size());
  for (std::size_t i = 0; i < colours::Shades().size(); ++i) {
    EXPECT_EQ(platform::Shades()[i].xterm256, colours::Shades()[i].xterm256);
  }
  platform::UseShades(before);
}

}  // namespace

// The screens' colours in one table: each role that text plays on a screen, as the text
// attribute the screens draw it in, and the shades of the console colours those attributes
// use. Both consoles translate from here: a terminal with 16 colours takes the attributes
// as they are, one with 256 colours takes each shade's index in xterm's palette, and the
// Windows console takes each shade into its colour table for the session
// (platform::UseShades, given the table once at start-up).
//
// Rules:
// - A screen names a role (colours::kFrame, kMarker, kNormal), never an attribute's value.
// - A shade's xterm index is the colour of its red, green and blue in xterm's palette: the
//   cube 16 + 36r + 6g + b over the levels 0, 95, 135, 175, 215, 255, or white (15).
// - Changing the field's colours is a change of this table alone.
#pragma once

#include <span>

#include "platform/console.h"

namespace colours {

// The shades, by console colour (a sum of 1 blue, 2 green, 4 red, 8 intensity). They stand
// apart better than a console's defaults: white text on the field 8.0:1 and the marker
// 3.6:1, where the usual shades give 3.1:1 and 1.2:1.
inline constexpr platform::Shade kFieldGreen{2, 0x00, 0x5f, 0x00, 22};     // #005f00
inline constexpr platform::Shade kMarkerBlue{9, 0x87, 0xaf, 0xff, 111};    // #87afff
inline constexpr platform::Shade kFieldWhite{15, 0xff, 0xff, 0xff, 15};    // #ffffff

inline constexpr platform::Shade kShades[] = {kFieldGreen, kMarkerBlue, kFieldWhite};

// The text attribute of `fore` on `back`: foreground in the low nibble, background high.
constexpr unsigned char OnBackground(const platform::Shade& fore, const platform::Shade& back) {
  return static_cast<unsigned char>(fore.colour | (back.colour << 4));
}

// The roles.
// The field, the title and status rows, and the text on them: white on the field's green.
inline constexpr unsigned char kFrame = OnBackground(kFieldWhite, kFieldGreen);
// The ball marker on the field.
inline constexpr unsigned char kMarker = OnBackground(kMarkerBlue, kFieldGreen);
// Text off the field: the terminal's own colours.
inline constexpr unsigned char kNormal = platform::kAttributeNormal;

// The shades, for platform::UseShades.
constexpr std::span<const platform::Shade> Shades() { return kShades; }

}  // namespace colours

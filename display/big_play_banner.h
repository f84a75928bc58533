// The big-play banner: a touchdown, field goal, interception, fumble or safety gets a
// one-line banner across the middle of the field (row 10), and a word that names it in
// lists.
#pragma once

#include <optional>

#include "pbp/big_play.h"

class Canvas;

// The banner's text and the column it starts at on the banner row.
struct BigPlayBanner {
  int column;
  const char* text;
};

BigPlayBanner BannerOf(BigPlay bigPlay);

// The banner's word: "TOUCHDOWN", "FIELD GOAL", "INTERCEPTION", "FUMBLE" or "SAFETY".
const char* BigPlayWord(BigPlay bigPlay);

// Puts the banner of the big play on the banner row in white on green; puts nothing when
// there is none. Returns true when there is none.
bool PutBigPlay(Canvas& canvas, std::optional<BigPlay> bigPlay);

// Prints the banner of the big play in the attribute in effect, ended by a line end that
// leaves the cursor at column 0 of row 11. Returns false when it printed one, true when
// there is no big play (then nothing is printed and the cursor stays where it was).
bool ShowBigPlay(std::optional<BigPlay> bigPlay);

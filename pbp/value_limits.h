// How long the texts that the readers hand to the display may be.
//
// A log may hold anything, and a paragraph may run to megabytes; the display cuts every
// value to its cells, but the readers hand over no more than the largest sensible screen
// could show. The limits apply after every rule has been applied to the whole text, so a
// cut value never changes what the rules find (the big play, the down and distance).
#pragma once

#include <cstddef>

namespace pbp {

// The widest screen the values are made for: 320 columns (a 4K monitor filled with a
// small font).
inline constexpr std::size_t kWidestScreen = 320;

// The score text: one title row.
inline constexpr std::size_t kScoreLimit = kWidestScreen;

// The play text: more than the rows below the field (rows 0 to 19) hold on a screen of
// 80 columns and 70 rows, or of 160 columns and 45 rows. A paragraph is read within the
// same length (kParagraphLimit, block_extractor.h).
inline constexpr std::size_t kPlayTextLimit = 4 * 1024;

// One line of a list (a scoring play, a latest play): one row.
inline constexpr std::size_t kLineLimit = kWidestScreen;

}  // namespace pbp

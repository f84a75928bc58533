// Where the readers' shown texts stand in their block: the filtered characters that the
// play text, the score and the team with the ball are taken from, so that the screens
// show those characters with the letters the filter dropped (shown_letters.h). Each
// reader of these texts takes its value from the same range.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace pbp {

// Filtered characters `first` to `last` (exclusive) of a block.
struct TextRange {
  std::size_t first = 0;
  std::size_t last = 0;
};

// The play text: the last block up to its first "That", or all of it.
TextRange PlayTextRange(std::string_view lastBlock);

// The score text: after "score" and four more characters, at most kScoreLimit characters;
// nothing when the block holds no "score".
std::optional<TextRange> ScoreRange(std::string_view previousBlock);

// The team with the ball (possession.h); nothing when the situation names none.
std::optional<TextRange> PossessionRange(std::string_view situation);

}  // namespace pbp

// The texts that the screens show of a block: the characters that the readers take (the
// ranges of text_ranges.h) with the letters the filter dropped among them
// (shown_letters.h), cut to the readers' limits (value_limits.h) in characters. Every
// rule is still read from the filtered text; these are what is drawn.
#pragma once

#include <string>
#include <string_view>

#include "pbp/shown_letters.h"

namespace pbp {

// The play text of a last block as shown.
std::string ShownPlayText(std::string_view lastBlock, const ShownLetters& letters);

// The score text of a previous block as shown, its line feeds made blanks; `held` when the
// block holds no "score".
std::string ShownScore(std::string_view previousBlock, const ShownLetters& letters,
                       const std::string& held);

// The team with the ball that a situation names, as shown; "" when it names none.
std::string ShownPossession(std::string_view situation, const ShownLetters& letters);

}  // namespace pbp

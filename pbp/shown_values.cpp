// The shown texts of a block, each from the range its reader takes.
#include "pbp/shown_values.h"

#include <algorithm>
#include <optional>

#include "pbp/text_ranges.h"
#include "pbp/value_limits.h"

namespace pbp {

std::string ShownPlayText(std::string_view lastBlock, const ShownLetters& letters) {
  const TextRange range = PlayTextRange(lastBlock);
  std::string shown = letters.Of(lastBlock, range.first, range.last);
  // The cut follows the merge, so restored letters count towards the limit. It counts characters,
  // so the result may hold more bytes than kPlayTextLimit.
  CutToCharacters(shown, kPlayTextLimit);
  return shown;
}

std::string ShownScore(std::string_view previousBlock, const ShownLetters& letters,
                       const std::string& held) {
  const std::optional<TextRange> range = ScoreRange(previousBlock);
  // `held` goes back unchanged, neither cut nor cleared of line feeds.
  if (!range) return held;
  std::string shown = letters.Of(previousBlock, range->first, range->last);
  // Replacing one byte by another leaves multi-byte letters intact, as no byte of theirs equals a
  // line feed.
  std::replace(shown.begin(), shown.end(), '\n', ' ');
  CutToCharacters(shown, kScoreLimit);
  return shown;
}

std::string ShownPossession(std::string_view situation, const ShownLetters& letters) {
  const std::optional<TextRange> range = PossessionRange(situation);
  if (!range) return "";
  std::string shown = letters.Of(situation, range->first, range->last);
  CutToCharacters(shown, kLineLimit);
  return shown;
}

}  // namespace pbp

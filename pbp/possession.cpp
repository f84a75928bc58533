// The team with the ball, read from a situation's "<Team> ball.".
#include "pbp/possession.h"

#include "pbp/keywords.h"
#include "pbp/text_ranges.h"

namespace {

bool IsNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ' ' || c == '\'' || c == '-';
}

// The text without blanks at either end.
std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  // A text of blanks alone gives a view that does not point into the text, so a caller must test
  // for empty before using its data().
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

namespace pbp {

// The offsets count from the situation's start, the end exclusive: in "3:10 left. Hawks ball." the
// name is 11 to 16.
std::optional<TextRange> PossessionRange(std::string_view situation) {
  const std::size_t ball = situation.find(keywords::kBall);
  if (ball == std::string_view::npos) return std::nullopt;
  const std::string_view before = situation.substr(0, ball);
  std::size_t start = 0;
  const std::size_t line = before.find_last_of('\n');
  if (line != std::string_view::npos) start = line + 1;
  const std::size_t sentence = before.rfind(". ");
  // The later start wins, so a sentence that ended on an earlier line does not pull the name back
  // across the line feed.
  if (sentence != std::string_view::npos && sentence + 2 > start) start = sentence + 2;
  const std::string_view name = Trimmed(before.substr(start));
  // The empty test must stay ahead of name[0].
  if (name.empty() || name.size() > kTeamNameLimit || name[0] < 'A' || name[0] > 'Z') {
    return std::nullopt;
  }
  // One other character, such as a digit, rejects the whole name instead of shortening it.
  for (const char c : name) {
    if (!IsNameCharacter(c)) return std::nullopt;
  }
  // The name still views the situation's own characters, so the pointer difference is its offset;
  // a trimmed copy would break this.
  const auto first = static_cast<std::size_t>(name.data() - situation.data());
  return TextRange{first, first + name.size()};
}

std::string ReadPossession(std::string_view situation) {
  const std::optional<TextRange> range = PossessionRange(situation);
  if (!range) return "";
  return std::string(situation.substr(range->first, range->last - range->first));
}

}  // namespace pbp

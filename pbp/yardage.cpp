// The yardage rule: the one or two characters just before the blank before the first
// "yard" are read as a decimal number, signed by "their" or "loss".
#include "pbp/yardage.h"

#include "pbp/keywords.h"
#include "pbp/text_search.h"

namespace {

namespace words = pbp::keywords;

// The keyword outcomes of a play, tested in this order before any number is read.
struct PlayKeyword {
  std::string_view word;
  Yardage outcome;
};
const PlayKeyword kPlayKeywords[] = {
    {words::kExtraPoint, {Yardage::Kind::ExtraPoint, 0}},
    {words::kFieldGoalKick, {Yardage::Kind::FieldGoal, 0}},
    {words::kKicks, {Yardage::Kind::Kickoff, 0}},
    {words::kIncomplete, Yardage::Of(0)},
    {words::kPenalty, Yardage::Of(0)},
};

// How far before "yard" the number may begin.
constexpr std::size_t kNumberLead = 3;

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Decimal conversion of a short text: leading white space skipped, an optional sign,
// digits up to the first non-digit; no digit gives 0.
int ToNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && IsSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  int value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    value = value * 10 + (text[i] - '0');
  return negative ? -value : value;
}

// The unsigned number before the first "yard", 0 when there is none. When "yard" begins
// within the first three characters, the text is read from its start.
int NumberBeforeYard(std::string_view text) {
  const auto yard = text.find(words::kYard);
  if (yard == std::string_view::npos) return 0;
  std::string_view near = text.substr(yard > kNumberLead ? yard - kNumberLead : 0);
  if (!near.empty() && near.front() == ' ') near.remove_prefix(1);
  const bool oneDigit = near.size() >= 2 && near[1] == ' ';
  return ToNumber(near.substr(0, oneDigit ? 1 : 2));
}

}  // namespace

Yardage ParseYardage(std::string_view text, YardageMode mode) {
  bool negate = false;
  if (mode == YardageMode::YardLine) {
    negate = pbp::Contains(text, words::kTheir);
  } else {
    for (const auto& keyword : kPlayKeywords) {
      if (pbp::Contains(text, keyword.word)) return keyword.outcome;
    }
    negate = pbp::Contains(text, words::kLoss);
  }
  const int number = NumberBeforeYard(text);
  return Yardage::Of(negate ? -number : number);
}

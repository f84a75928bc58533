// Big plays: the first of touchdown, field goal, interception, fumble or safety that the
// play text holds.
#include "pbp/big_play.h"

#include "pbp/keywords.h"
#include "pbp/text_search.h"

namespace {

namespace words = pbp::keywords;

// A kick through the posts: "goal" and "good" anywhere, in any order, but not a kick
// that was "no good".
bool IsFieldGoal(const std::string& text) {
  return pbp::Contains(text, words::kGoal) && pbp::Contains(text, words::kGood) &&
         !pbp::Contains(text, words::kNoGood);
}

}  // namespace

std::optional<BigPlay> FindBigPlay(const std::string& playText) {
  if (pbp::Contains(playText, words::kTouchdown)) return BigPlay::kTouchdown;
  if (IsFieldGoal(playText)) return BigPlay::kFieldGoal;
  if (pbp::Contains(playText, words::kIntercept)) return BigPlay::kInterception;
  if (pbp::Contains(playText, words::kFumble)) return BigPlay::kFumble;
  if (pbp::Contains(playText, words::kSafety)) return BigPlay::kSafety;
  return std::nullopt;
}

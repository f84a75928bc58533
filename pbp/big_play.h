// Big plays: a touchdown, field goal, interception, fumble or safety told by the play text.
//
// The tests are made in the order of the enumeration and the first that matches decides,
// so a text holds at most one big play: "Touchdown"; "goal" and "good" anywhere, unless
// the text says "no good" (a missed kick is no field goal); "intercept"; "fumble";
// "Safety".
#pragma once

#include <optional>
#include <string>

enum class BigPlay { kTouchdown, kFieldGoal, kInterception, kFumble, kSafety };

// The first big play that the play text tells of, or nothing when it tells of none.
std::optional<BigPlay> FindBigPlay(const std::string& playText);

// Who has the ball, as a situation names it: "Hawks ball. First and 10 at their 25 yard
// line." names the Hawks.
//
// Rules:
// - The name is the text before the first " ball." of the situation, from the start of
//   its line or the end of the sentence before it (after ". "), blanks at either end
//   dropped.
// - It counts only when it is made of letters, blanks, "'" and "-", starts with a
//   capital letter, and is at most kTeamNameLimit characters; otherwise the situation
//   names no one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pbp {

inline constexpr std::size_t kTeamNameLimit = 24;

// The team with the ball, or "" when the situation names none.
std::string ReadPossession(std::string_view situation);

}  // namespace pbp

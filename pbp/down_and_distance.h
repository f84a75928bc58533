// The down and the distance to go, read from the play text for the scoreboard's panel.
//
// The down word is the first of "First", "Second", "Third", "Fourth" that the text holds
// (tried in that order, wherever they stand); a text with none of them has no down and
// distance. The situation is read from that word on, past its first "!" ("First down!")
// and one newline. The distance is "GOAL" when that part holds "goal", else the one or two
// characters of the number before the text's last eight, once the "<down> and" prefix is
// cut. A text of an unexpected shape (nothing after the "!", no "and", "and" too near the
// start, too short a remainder) gets an empty distance, and no down when the part after
// the "!" names none.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The distance text of goal to go.
inline constexpr const char* kGoalToGo = "GOAL";

struct DownAndDistance {
  // 1 to 4 for "First" to "Fourth"; 0 when the part after the "!" names no down.
  int down = 0;
  // kGoalToGo, or the distance as it stands in the text: one or two characters, a
  // leading blank kept when only a blank and one digit were left; possibly empty.
  std::string distance;

  friend bool operator==(const DownAndDistance&, const DownAndDistance&) = default;
};

// The down and distance of the play text, or nothing when it holds no down word. A play
// text that states them in a line of its own ("Second and 7 yards.", "Third and 1 to
// go.", "First and goal from the 8."), wherever that line stands, gives them as stated
// (ReadStatedDownAndDistance); any other text is read by the rule above.
std::optional<DownAndDistance> ReadDownAndDistance(const std::string& playText);

// Where a text states the down and distance: a situation ("Third and 7 at the Pioneers 41
// yard line."), or a play's line ("Third and 7 yards.", "Third and 1 to go.").
enum class DownStatement { kInSituation, kInPlay };

// The first "<Down> and goal" (distance kGoalToGo) or "<Down> and <digits>" of the text,
// whatever the down word, followed in a play by " yard" or " to go"; the distance as the
// panel shows it: a blank and the digit for one digit, else the last two digits. Nothing
// when the text states none.
std::optional<DownAndDistance> ReadStatedDownAndDistance(std::string_view text,
                                                         DownStatement statement);

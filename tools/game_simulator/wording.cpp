// The fixed phrases of the play-by-play.
#include "game_simulator/wording.h"

namespace tools {

// Builds the log's phrases from plain numbers, without keeping any state. The longer phrases are
// put together from the small word helpers, and positions past midfield are turned into 100 minus
// the position, so 65 reads as 35 on the other team's side.
std::string ClockText(int seconds) {
  const int minutes = seconds / 60;
  const int rest = seconds % 60;
  return std::to_string(minutes) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

std::string QuarterWord(int quarter) {
  static const char* const kWords[] = {"first", "second", "third", "fourth"};
  return (quarter >= 1 && quarter <= 4) ? kWords[quarter - 1] : "";
}

std::string PeriodText(int quarter) {
  // Overtime is handled first because QuarterWord() gives an empty string outside 1 to 4.
  if (quarter == 5) return "in overtime";
  return "in the " + QuarterWord(quarter) + " quarter";
}

std::string SpotText(int position, const std::string& defense) {
  if (position == 50) return "the 50";
  if (position < 50) return "their " + std::to_string(position);
  return "the " + defense + " " + std::to_string(100 - position);
}

std::string PlaceText(int position, const std::string& team, const std::string& otherTeam) {
  if (position == 50) return "midfield";
  if (position < 50) return "the " + team + " " + std::to_string(position);
  return "the " + otherTeam + " " + std::to_string(100 - position);
}

std::string DownWord(int down) {
  static const char* const kWords[] = {"First", "Second", "Third", "Fourth"};
  // A down outside 1 to 4 reads as "First" rather than indexing past the table.
  return kWords[(down >= 1 && down <= 4) ? down - 1 : 0];
}

std::string YardsText(int yards) {
  return std::to_string(yards) + (yards == 1 || yards == -1 ? " yard" : " yards");
}

std::string DownLine(int down, int toGo, bool goalToGo, int position) {
  const std::string start = DownWord(down) + " and ";
  if (goalToGo) return start + "goal from the " + std::to_string(100 - position) + ".";
  if (toGo == 1) return start + "1 to go.";
  return start + std::to_string(toGo) + " yards.";
}

std::string DownText(int down, int toGo, bool goalToGo) {
  return DownWord(down) + " and " + (goalToGo ? std::string("goal") : std::to_string(toGo));
}

// The sign tells the halves apart: 35 gives -35, 65 gives 35, 50 stays 50 and the far goal line
// gives 0.
int DrawnSpot(int position) { return position < 50 ? -position : 100 - position; }

}  // namespace tools

// The fixed phrases of the play-by-play: clock, period, ball position, downs.
//
// Ball positions count yards from the goal line of the team with the ball: 1 to 49 lie in
// its own half ("their 35"), 50 is midfield ("the 50"), 51 to 99 lie in the other team's
// half ("the Bison 35").
#pragma once

#include <string>

namespace tools {

// "14:52", "9:05", "0:00" (minutes without a leading zero).
std::string ClockText(int seconds);

// "in the first quarter" ... "in the fourth quarter", "in overtime" (5).
std::string PeriodText(int quarter);

// "first" ... "fourth" for quarters 1 to 4.
std::string QuarterWord(int quarter);

// "their 35", "the 50", "the Bison 35", for the team with the ball at `position`.
std::string SpotText(int position, const std::string& defense);

// Where a ball carrier of one team ends up: "the Hawks 27", "midfield", seen from the
// given team's own goal line.
std::string PlaceText(int position, const std::string& team, const std::string& otherTeam);

// "First" ... "Fourth".
std::string DownWord(int down);

// "1 yard", "7 yards".
std::string YardsText(int yards);

// The down and distance as the play paragraph ends: "Second and 7 yards.",
// "Third and 1 to go.", "First and goal from the 8."
std::string DownLine(int down, int toGo, bool goalToGo, int position);

// The down and distance in a situation paragraph: "Second and 7", "First and goal".
std::string DownText(int down, int toGo, bool goalToGo);

// Where the drawn field puts a ball at `position`: negative in the own half, counted from
// the left-hand goal line; 0 to 50 counted from the right-hand goal line.
int DrawnSpot(int position);

}  // namespace tools

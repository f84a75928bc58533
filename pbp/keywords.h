// The words of a play-by-play log that the readers look for, each written once.
//
// Every search for them is exact and case-sensitive, finds the first occurrence, and also
// matches inside a longer word ("score" is found in "scored", "yard" in "yards").
#pragma once

#include <string_view>

namespace pbp::keywords {

// Play text (last block): the commentary after the play's description starts here.
inline constexpr std::string_view kThat = "That";

// Quarter and clock (previous block): the clock stands just before it ("14:52 left"),
// and the quarter words are looked for after it. A paragraph that holds a game clock
// before it (digits, a colon, two digits, a blank) and "score" is a situation.
inline constexpr std::string_view kLeft = "left";
// The quarter words, in the order they are tested; the first present decides.
inline constexpr std::string_view kFirstQuarter = "first";
inline constexpr std::string_view kSecondQuarter = "second";
inline constexpr std::string_view kThirdQuarter = "third";
inline constexpr std::string_view kFourthQuarter = "fourth";
inline constexpr std::string_view kOvertime = "overtime";

// Score (previous block): the score text follows it and four more characters (" is ").
inline constexpr std::string_view kScore = "score";

// Yard line (previous block): the line stands on the far half of the field.
inline constexpr std::string_view kTheir = "their";
// Yard line and play result: the number of yards stands just before it.
inline constexpr std::string_view kYard = "yard";

// Play result (last block), tested in this order before any number is read.
inline constexpr std::string_view kExtraPoint = "extra";       // the ball goes to the 30
inline constexpr std::string_view kFieldGoalKick = " field ";  // a field goal, made or not
inline constexpr std::string_view kKicks = "kicks";            // a kickoff
inline constexpr std::string_view kIncomplete = "incomplete";  // no gain
inline constexpr std::string_view kPenalty = "penalty";        // no gain
// Play result: the yards were lost, not gained.
inline constexpr std::string_view kLoss = "loss";

// Down and distance (play text): the down words, in the order they are tried.
inline constexpr std::string_view kFirstDown = "First";
inline constexpr std::string_view kSecondDown = "Second";
inline constexpr std::string_view kThirdDown = "Third";
inline constexpr std::string_view kFourthDown = "Fourth";
// Down and distance: the situation is read from after the first of these ("First down!").
inline constexpr std::string_view kExclamation = "!";
// Down and distance: the distance follows it ("First and 10").
inline constexpr std::string_view kAnd = "and";
// Down and distance: goal to go ("Fourth and goal"); big plays: part of a field goal.
inline constexpr std::string_view kGoal = "goal";
// Situation (a paragraph before a play): the down word, this, then "goal" or the number
// of yards to go ("Third and 7 at the Pioneers 41 yard line.").
inline constexpr std::string_view kDownAnd = " and ";
// Down and distance: in a play's line the number of yards to go is followed by one of
// these ("Second and 7 yards.", "Third and 1 to go.").
inline constexpr std::string_view kYardsToGo = " yard";
inline constexpr std::string_view kToGo = " to go";

// Big plays (play text), tested in this order.
inline constexpr std::string_view kTouchdown = "Touchdown";
inline constexpr std::string_view kGood = "good";       // with "goal": a kick that went over
inline constexpr std::string_view kNoGood = "no good";  // a kick that missed: no field goal
inline constexpr std::string_view kIntercept = "intercept";
inline constexpr std::string_view kFumble = "fumble";
inline constexpr std::string_view kSafety = "Safety";

// The team with the ball, named at the start of a situation's sentence ("Hawks ball.").
inline constexpr std::string_view kBall = " ball.";
// The scoring summary: the score a situation states ("The score is Hawks 7, Pioneers 0."),
// the situation before a touchdown's try ("Hawks line up for the point after touchdown"),
// and the team that recovers a fumble ("Brooks recovers for the Hawks.").
inline constexpr std::string_view kScoreIs = "score is ";
inline constexpr std::string_view kTryLineUp = " line up for ";
inline constexpr std::string_view kRecoversFor = "recovers for the ";
// The football program's last words on a game.
inline constexpr std::string_view kGameOver = "The game is over.";

}  // namespace pbp::keywords

// The flow of a simulated game: the opening toss, situation and play paragraphs, the
// game clock with its timeouts and two-minute warnings, the ends of the periods,
// overtime and the final whistle.
#include "game_simulator/game_engine.h"

#include <algorithm>

#include "common/log_format.h"
#include "game_simulator/wording.h"

namespace tools {

namespace {

constexpr int kQuarterSeconds = 15 * 60;
constexpr int kOvertimeSeconds = 10 * 60;
constexpr int kTwoMinutes = 120;
// Counted from the kicking team's own goal line, because StartKickoff makes the kicker the
// offense.
constexpr int kKickoffPosition = 35;

}  // namespace

// MakeTeams draws from random_, so random_ must be built first. Members are built in the order the
// class declares them, so random_ has to stay declared above teams_.
GameEngine::GameEngine(std::uint64_t seed) : random_(seed), teams_(MakeTeams(random_)) {}

// Plays one game per engine, as the score, paragraphs and events are not reset. Each round logs
// the situation before the play changes it. RunClock must come before EmitPlay because it can add
// lines to the play, such as a timeout or the end of a period.
SimulatedGame GameEngine::Run() {
  const int receiver = random_.Below(2);
  tossLine_ = "The " + teams_[receiver].name + " win the coin toss and will receive.";
  // The team that receives first kicks off after halftime. With receiver 1, team 0 kicks now and
  // team 1 starts the third quarter.
  secondHalfKicker_ = receiver;
  StartKickoff(1 - receiver, kKickoffPosition);
  while (phase_ != Phase::Over) {
    EmitSituation();
    Play play = RunPlay();
    RunClock(play);
    EmitPlay(play);
  }
  EmitFinal();
  SimulatedGame game;
  game.home = teams_[0].name;
  game.away = teams_[1].name;
  game.paragraphs = paragraphs_;
  game.events = events_;
  game.homeScore = score_[0];
  game.awayScore = score_[1];
  game.overtime = overtime_;
  return game;
}

void GameEngine::StartKickoff(int kicker, int position) {
  phase_ = Phase::Kickoff;
  offense_ = kicker;
  position_ = position;
}

std::string GameEngine::SpotTextHere() const { return SpotText(position_, Def().name); }

// The list must not be empty, since at() throws for an index outside it. The result refers into
// the caller's list and is valid only as long as that list is.
const std::string& GameEngine::Pick(const std::vector<std::string>& names) {
  return names.at(static_cast<std::size_t>(random_.Below(static_cast<int>(names.size()))));
}

void GameEngine::EmitSituation() {
  GameParagraph paragraph;
  // A toss line waits here for the next situation and is cleared at once, so it is printed a
  // single time, at the opening or at the start of overtime.
  if (!tossLine_.empty()) paragraph.lines.push_back(tossLine_);
  tossLine_.clear();
  const std::string& team = Off().name;
  switch (phase_) {
    case Phase::Kickoff:
      paragraph.lines.push_back(team + " kick off from " + SpotTextHere() + " yard line.");
      break;
    case Phase::FreeKick:
      paragraph.lines.push_back(team + " free kick from " + SpotTextHere() +
                                " yard line after the safety.");
      break;
    case Phase::Conversion:
      paragraph.lines.push_back(team + " line up for " +
                                (twoPointTry_ ? "a two-point try" : "the point after touchdown") +
                                " at " + SpotTextHere() + " yard line.");
      break;
    default:
      paragraph.lines.push_back(team + " ball. " + DownText(down_, toGo_, goalToGo_) + " at " +
                                SpotTextHere() + " yard line.");
      break;
  }
  paragraph.lines.push_back(ClockText(clock_) + " left " + PeriodText(quarter_) + ".");
  paragraph.lines.push_back("The score is " + teams_[0].name + " " + std::to_string(score_[0]) +
                            ", " + teams_[1].name + " " + std::to_string(score_[1]) + ".");
  paragraph.kind = GameParagraph::Kind::Situation;
  paragraph.quarter = quarter_;
  paragraph.clockSeconds = clock_;
  paragraph.homeScore = score_[0];
  paragraph.awayScore = score_[1];
  // EmitPlay copies this, which gives the play paragraph the quarter, clock and score from before
  // the play.
  situation_ = paragraph;
  paragraphs_.push_back(paragraph);
  CompleteRecords();
}

// The play about to be logged scored or turned the ball over.
void GameEngine::Record(GameEvent::Kind kind, const std::string& team) {
  GameEvent event;
  event.kind = kind;
  // With 8 paragraphs logged, at indexes 0 to 7, the play will get index 8. This holds only if
  // Record runs between EmitSituation and EmitPlay of the same round.
  event.play = paragraphs_.size();  // its situation is logged, the play comes next
  event.team = team;
  events_.push_back(event);
  // Kept as an index because events_ may move its elements when it grows.
  openEvents_.push_back({events_.size() - 1, false});
}

// A situation was just logged: the open events take its clock (the first one after them)
// and its score. A touchdown whose try comes next waits for the situation after the try.
void GameEngine::CompleteRecords() {
  std::vector<OpenEvent> stillOpen;
  for (OpenEvent open : openEvents_) {
    GameEvent& event = events_[open.index];
    // A touchdown passes here twice when a try follows. The first pass fixes quarter and clock,
    // and the second changes only the score, for example from 6 to 7.
    if (!open.clockKnown) {
      event.quarter = quarter_;
      event.clockSeconds = clock_;
      open.clockKnown = true;
    }
    event.homeScore = score_[0];
    event.awayScore = score_[1];
    if (event.kind == GameEvent::Kind::Touchdown && phase_ == Phase::Conversion) {
      stillOpen.push_back(open);
    }
  }
  openEvents_ = stillOpen;
}

void GameEngine::EmitPlay(const Play& play) {
  GameParagraph paragraph = situation_;
  paragraph.kind = GameParagraph::Kind::Play;
  paragraph.lines = play.lines;
  paragraph.drawnSpot = play.spot;
  // phase_ is already the one after the play. A down line therefore follows only when a scrimmage
  // play comes next, not before a try or a kickoff.
  if (phase_ == Phase::Scrimmage) {
    if (play.firstDown) paragraph.lines.push_back("First down!");
    paragraph.lines.push_back(DownLine(down_, toGo_, goalToGo_, position_));
    paragraph.nextDown = down_;
    paragraph.nextToGo = toGo_;
    paragraph.nextGoalToGo = goalToGo_;
  }
  paragraphs_.push_back(paragraph);
}

void GameEngine::EmitFinal() {
  offense_ = 0;
  position_ = 50;
  // Scrimmage is set only so that EmitSituation writes its ordinary down line first, which the
  // whistle line then replaces. No toss line can be in front of it, because an earlier situation
  // has used it up.
  phase_ = Phase::Scrimmage;
  EmitSituation();
  paragraphs_.back().lines.front() = "Final whistle at the 50 yard line.";
  situation_ = paragraphs_.back();
  Play result;
  const std::string points = std::to_string(std::max(score_[0], score_[1])) + " to " +
                             std::to_string(std::min(score_[0], score_[1]));
  if (score_[0] == score_[1]) {
    result.lines.push_back("The game is over, a tie at " + points + ".");
  } else {
    const Team& winner = teams_[score_[0] > score_[1] ? 0 : 1];
    result.lines.push_back("The game is over. The " + winner.name + " win " + points + ".");
  }
  result.spot = 50;
  // Set before EmitPlay so that no next down is added to the result.
  phase_ = Phase::Over;
  EmitPlay(result);
}

GameEngine::Play GameEngine::RunPlay() {
  switch (phase_) {
    case Phase::Kickoff:
      return Kickoff();
    case Phase::FreeKick:
      return FreeKick();
    case Phase::Conversion:
      return Conversion();
    default:
      return Scrimmage();
  }
}

// Judged for the team with the ball. In the fourth quarter a team behind hurries from 300 seconds,
// a level one from 120, and a leading one not at all. At 250 seconds, being 3 points down counts
// but a tie does not.
bool GameEngine::Hurry() const {
  const int lead = Lead();
  if (quarter_ == 2) return clock_ <= kTwoMinutes;
  if (quarter_ == 4) return (lead < 0 && clock_ <= 300) || (lead == 0 && clock_ <= kTwoMinutes);
  if (quarter_ == 5) return clock_ <= kTwoMinutes;
  return false;
}

bool GameEngine::Milking() const { return quarter_ == 4 && clock_ <= 360 && Lead() > 0; }

void GameEngine::RunClock(Play& play) {
  // An untimed try leaves the clock alone but still reaches the check at the end. A touchdown as
  // time runs out thus gets its try before the period ends.
  if (!play.untimed) {
    const int before = clock_;
    const int after = std::max(0, before - play.duration);
    const bool warningPeriod = quarter_ == 2 || quarter_ == 4;
    clockRunning_ = false;
    // The play itself crosses two minutes: from 130 a play of 15 seconds leaves 115, with no
    // runoff or timeout. Later plays start at 120 or less, so the warning cannot come twice in a
    // period.
    if (warningPeriod && before > kTwoMinutes && after <= kTwoMinutes && after > 0) {
      play.lines.push_back("Two-minute warning.");
      clock_ = after;
    } else if (after > 0 && !play.stopsClock && phase_ == Phase::Scrimmage &&
               (play.kneel || !CallTimeout(play, after))) {
      int next = after - (play.kneel ? 40 : Runoff(after));
      // Here the runoff crosses the mark, so the clock is held at it: 130 less 25 would be 105,
      // but becomes 120.
      if (warningPeriod && after > kTwoMinutes && next <= kTwoMinutes) {
        play.lines.push_back("Two-minute warning.");
        next = kTwoMinutes;
      } else {
        clockRunning_ = true;
      }
      clock_ = std::max(0, next);
    } else {
      clock_ = after;
    }
  }
  if (clock_ == 0 && phase_ != Phase::Conversion && phase_ != Phase::Over) EndPeriod(play);
}

// clock_ still holds the time before the play here, so Hurry and Milking judge by that, while
// `after` is the time left. In a hurry with 20 seconds or less, the runoff leaves at least 3: with
// 10 left, a draw of 12 is cut to 7. With 3 or less left, nothing runs off.
int GameEngine::Runoff(int after) {
  if (Hurry() && after > 20) return random_.Range(8, 14);
  if (Hurry()) return std::min(random_.Range(8, 14), std::max(0, after - 3));
  if (Milking()) return random_.Range(36, 40);
  return random_.Range(20, 32);
}

// The offense calls one when hurrying, but before halftime only from 100 seconds down. Otherwise
// the defense may stop a leading offense in the last 180 seconds of the fourth quarter or
// overtime.
bool GameEngine::CallTimeout(Play& play, int after) {
  int team = -1;
  if (Hurry() && timeouts_[offense_] > 0 && (after <= 100 || quarter_ >= 4)) {
    team = offense_;
  } else if (quarter_ >= 4 && Lead() > 0 && after <= 180 && timeouts_[Defense()] > 0) {
    team = Defense();
  }
  if (team < 0) return false;
  --timeouts_[team];
  play.lines.push_back("Timeout, " + teams_[team].name + ".");
  return true;
}

void GameEngine::EndPeriod(Play& play) {
  // Only the quarter and clock change, so the drive, downs and timeouts carry over.
  if (quarter_ == 1 || quarter_ == 3) {
    play.lines.push_back("End of the " + QuarterWord(quarter_) + " quarter.");
    ++quarter_;
    clock_ = kQuarterSeconds;
    return;
  }
  if (quarter_ == 2) {
    play.lines.push_back("End of the first half.");
    quarter_ = 3;
    clock_ = kQuarterSeconds;
    timeouts_ = {3, 3};
    StartKickoff(secondHalfKicker_, kKickoffPosition);
    return;
  }
  // Only a level fourth quarter leads to overtime. A level overtime falls through to the end
  // below, which is how a game can finish as a tie.
  if (quarter_ == 4 && score_[0] == score_[1]) {
    play.lines.push_back("End of regulation. The game goes to overtime.");
    quarter_ = 5;
    overtime_ = true;
    clock_ = kOvertimeSeconds;
    timeouts_ = {2, 2};
    const int receiver = random_.Below(2);
    tossLine_ = "Overtime. The " + teams_[receiver].name + " win the coin toss and will receive.";
    StartKickoff(1 - receiver, kKickoffPosition);
    return;
  }
  play.lines.push_back(quarter_ == 5 ? "End of overtime." : "End of the fourth quarter.");
  phase_ = Phase::Over;
}

// `position` must already count from the new offense's goal line: a ball at the old offense's 70
// is passed as 30. It is stored before NewDowns, which works out the distance from it.
void GameEngine::ChangePossession(int position) {
  offense_ = Defense();
  position_ = std::clamp(position, 1, 99);
  phase_ = Phase::Scrimmage;
  NewDowns();
}

void GameEngine::NewDowns() {
  down_ = 1;
  // At 92 it is first and goal with 8 to go, at 90 goal with 10, and at 85 an ordinary 10.
  goalToGo_ = 100 - position_ <= 10;
  toGo_ = goalToGo_ ? 100 - position_ : 10;
}

SimulatedGame SimulateGame(std::uint64_t seed) { return GameEngine(seed).Run(); }

std::vector<std::string> ParagraphTexts(const SimulatedGame& game) {
  std::vector<std::string> texts;
  for (const auto& paragraph : game.paragraphs) texts.push_back(JoinLines(paragraph.lines));
  return texts;
}

std::vector<std::string> ScoringSummary(const SimulatedGame& game) {
  // Indexed by the numeric value of GameEvent::Kind, so the order must follow that enum.
  static const char* const kKinds[] = {"TD", "FG", "Safety", "Interception", "Fumble"};
  std::vector<std::string> lines;
  for (const GameEvent& event : game.events) {
    std::string clock = ClockText(event.clockSeconds);
    // Pads the clock to five columns, so a text of four characters gets one blank. The text must
    // not be longer than five, because the subtraction is unsigned.
    clock.insert(0, 5 - clock.size(), ' ');
    const std::string quarter = event.quarter == 5 ? "OT" : "Q" + std::to_string(event.quarter);
    lines.push_back(quarter + " " + clock + "  " + kKinds[static_cast<int>(event.kind)] + " " +
                    event.team + "  " + game.paragraphs[event.play].lines.front() + "  " +
                    game.home + " " + std::to_string(event.homeScore) + ", " + game.away + " " +
                    std::to_string(event.awayScore));
  }
  return lines;
}

}  // namespace tools

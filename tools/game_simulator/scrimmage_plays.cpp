// Plays from scrimmage: the offense's call, runs, passes, sacks, turnovers, penalties,
// kneel-downs and spikes, and what a gain does to the downs.
#include <algorithm>

#include "game_simulator/game_engine.h"
#include "game_simulator/wording.h"

namespace tools {

namespace {

// A gain drawn from a table of (chance in thousandths, lowest, highest) rows.
struct GainRow {
  // DrawGain gives the rows consecutive shares of a 0 to 999 roll, so the chances of a table
  // should add up to 1000.
  int perMille;
  int low;
  int high;
};

// Takes each row's share off the roll until the rest falls inside a row, then draws evenly within
// that row. With kRunGains a roll of 250 becomes 120, then 40, which is below 320, so the gain is
// 1 to 3 yards.
template <std::size_t N>
int DrawGain(Random& random, const GainRow (&rows)[N]) {
  int roll = random.Below(1000);
  for (const auto& row : rows) {
    if (roll < row.perMille) return random.Range(row.low, row.high);
    roll -= row.perMille;
  }
  // Reached only if the chances add up to less than 1000; the remainder then goes to the first
  // row. Both tables below add up to exactly 1000.
  return random.Range(rows[0].low, rows[0].high);
}

constexpr GainRow kRunGains[] = {{130, -4, -1}, {80, 0, 0},   {320, 1, 3}, {300, 4, 7},
                                 {135, 8, 15},  {30, 16, 30}, {5, 31, 60}};
constexpr GainRow kPassGains[] = {{30, -3, -1},  {20, 0, 0},   {250, 1, 5}, {320, 6, 10},
                                  {280, 11, 20}, {75, 21, 35}, {25, 36, 70}};

// RunningPlay indexes this with Below(6), so the two must change together.
const char* const kRunWays[] = {"up the middle", "off right tackle",       "around the right end",
                                "on a draw",     "behind the right guard", "to the outside"};

// A foul: who commits it, how many yards, whether it came before the snap and whether it
// gives the offense a new set of downs.
struct Foul {
  const char* name;
  bool byOffense;
  // 0 means no fixed length: Penalty then draws 8 to 30 yards.
  int yards;
  bool beforeSnap;
  bool automaticFirstDown;
};

// Order and count matter: Penalty draws with Below(7) and takes index 2, Holding, as its
// substitute foul.
constexpr Foul kFouls[] = {
    {"False start", true, 5, true, false},        {"Delay of game", true, 5, true, false},
    {"Holding", true, 10, false, false},          {"Offside", false, 5, true, false},
    {"Defensive holding", false, 5, false, true}, {"Face mask", false, 15, false, true},
    {"Pass interference", false, 0, false, true}};

}  // namespace

// Picks the next play by a chain of checks in which the first match wins: running out the clock, a
// last-moment kick, fourth down, a spike, a penalty, and only then pass or run. Fourth down
// therefore never reaches the spike or penalty checks.
GameEngine::Play GameEngine::Scrimmage() {
  const int lead = Lead();
  // Each down left before the fourth can burn 40 seconds, less one for each timeout the defense
  // still holds. First down against no timeouts gives 120, second down against one timeout gives
  // 40; max keeps it from going negative.
  const int kneelLimit = 40 * std::max(0, 4 - down_ - timeouts_[Defense()]);
  if (quarter_ >= 4 && lead > 0 && down_ < 4 && clock_ <= kneelLimit) return Kneel();
  if (quarter_ == 2 && clock_ <= 25 && position_ < 40) return Kneel();
  // A field goal is worth the last seconds before halftime, in overtime, or late in the fourth
  // quarter when level or at most 3 behind, where it ties or takes the lead.
  const bool kickToEnd =
      quarter_ == 2 || quarter_ == 5 || (quarter_ == 4 && lead >= -3 && lead <= 0);
  if (clock_ <= 15 && kickToEnd && 117 - position_ <= 56) return FieldGoal();
  if (down_ == 4) return FourthDown();
  if (Hurry() && timeouts_[offense_] == 0 && clockRunning_ && clock_ > 15 && clock_ <= 40 &&
      random_.Chance(500)) {
    return Spike();
  }
  if (random_.Chance(60)) return Penalty();
  // Later lines override earlier ones, so their order is the priority: third and 1 sets 350 and
  // then 300, and Hurry() has the last word over everything, Milking() included.
  int passChance = 520;
  if (down_ == 3 && toGo_ >= 7) passChance = 850;
  if (down_ == 3 && toGo_ <= 2) passChance = 350;
  if (down_ == 2 && toGo_ >= 8) passChance = 650;
  if (toGo_ <= 1) passChance = 300;
  if (goalToGo_ && toGo_ <= 3) passChance = 450;
  if (Milking()) passChance = 220;
  if (Hurry()) passChance = 850;
  return random_.Chance(passChance) ? PassingPlay() : RunningPlay();
}

// Settles between kicking, punting and going for it. A desperate side is handled first; otherwise
// short yardage may set goForIt by chance, and the checks after that apply only while it is still
// false.
GameEngine::Play GameEngine::FourthDown() {
  const int kickDistance = 117 - position_;
  const int lead = Lead();
  const bool late = (quarter_ == 4 || quarter_ == 5) && clock_ <= 360 && lead < 0;
  // Read together with late, which needs a deficit, this means a kick of 50 yards or less that
  // ties or takes the lead.
  const bool tyingKick = lead >= -3 && kickDistance <= 50;
  bool goForIt = false;
  if (late && !tyingKick) {
    // Even when desperate, a side inside its own 20 with more than 240 seconds left punts, since
    // the field goal checks below are out of range from there.
    goForIt = !(position_ < 20 && clock_ > 240);
  } else if (late) {
    return FieldGoal();
  } else if (toGo_ <= 1 && position_ >= 40 && position_ <= 90) {
    goForIt = random_.Chance(450);
  } else if (toGo_ <= 3 && position_ >= 60 && kickDistance > 52) {
    goForIt = random_.Chance(500);
  }
  if (!goForIt && kickDistance <= 52) return FieldGoal();
  // Only kicks of 53 to 56 yards get here, from positions 61 to 64, and 40% of them are tried.
  if (!goForIt && kickDistance <= 56 && random_.Chance(400)) return FieldGoal();
  // Too close for a useful punt: without a kick, positions 62 to 64 with 5 yards or fewer to go
  // are played out.
  if (!goForIt && position_ >= 62 && toGo_ <= 5) goForIt = true;
  if (!goForIt) return Punt();
  return random_.Chance(toGo_ <= 2 ? 450 : 800) ? PassingPlay() : RunningPlay();
}

GameEngine::Play GameEngine::RunningPlay() {
  Play play;
  const std::string& runner = Off().backs.at(random_.Chance(700) ? 0 : 1);
  const std::string way = kRunWays[random_.Below(6)];
  // Capped at the goal line, so a touchdown run ends at exactly 100 and the text gives the real
  // distance.
  int yards = std::min(DrawGain(random_, kRunGains), 100 - position_);
  play.duration = random_.Range(5, 7);
  play.stopsClock = false;
  // Checked before anything else because Gain has no safety case: a loss of 3 from position 3 ends
  // at 0 and must go to Safety.
  if (position_ + yards <= 0) {
    Safety(play, runner + " runs " + way + " and is tackled in the end zone.");
    return play;
  }
  if (position_ + yards < 100 && random_.Chance(20)) {
    Fumble(play, runner, yards);
    return play;
  }
  std::string sentence = runner + " runs " + way;
  if (yards > 0) sentence += " for " + YardsText(yards);
  if (yards == 0) sentence += " and is stopped for 0 yards";
  if (yards < 0) sentence += " and is dropped for a loss of " + YardsText(-yards);
  if (Hurry() && position_ + yards < 100 && random_.Chance(250)) {
    sentence += " and steps out of bounds";
    play.stopsClock = true;
  }
  play.lines.push_back(sentence + ".");
  // Must come after the line is pushed: Gain may lead to Touchdown, which appends to the last
  // line, or add a line for a turnover on downs.
  Gain(play, yards);
  return play;
}

GameEngine::Play GameEngine::PassingPlay() {
  const std::string& passer = Off().quarterback;
  const std::string& target =
      random_.Chance(800) ? Pick(Off().receivers) : Off().backs.at(random_.Below(2));
  // One roll decides the result against running totals. Normally sacks end at 65, interceptions at
  // 87, scrambles at 117 and incompletions at 477, leaving 523 in 1000 for completions. On third
  // and long or in a hurry interceptions end at 100, so a roll of 95 turns from a scramble into an
  // interception.
  const int roll = random_.Below(1000);
  const int sacks = 65;
  const int interceptions = sacks + ((down_ == 3 && toGo_ >= 7) || Hurry() ? 35 : 22);
  const int scrambles = interceptions + 30;
  const int incompletions = scrambles + 360;
  if (roll < sacks) return Sack(passer);
  if (roll < interceptions) return Interception(passer, target);
  if (roll < scrambles) {
    Play play;
    const int yards = std::min(random_.Range(2, 12), 100 - position_);
    play.duration = random_.Range(5, 7);
    play.stopsClock = false;
    play.lines.push_back(passer + " finds nobody open and scrambles for " + YardsText(yards) + ".");
    Gain(play, yards);
    return play;
  }
  if (roll < incompletions) {
    Play play;
    play.duration = random_.Range(5, 7);
    play.spot = DrawnSpot(position_);
    const int style = random_.Below(3);
    if (style == 0) play.lines.push_back(passer + "'s pass for " + target + " falls incomplete.");
    if (style == 1) play.lines.push_back(passer + " throws deep for " + target + ", incomplete.");
    if (style == 2) {
      play.lines.push_back(Pick(Def().defenders) + " breaks up " + passer + "'s pass for " +
                           target + ", incomplete.");
    }
    // No yards, but the down is still used up, and on fourth down the ball goes over.
    Gain(play, 0);
    return play;
  }
  return CompletedPass(passer, target);
}

GameEngine::Play GameEngine::CompletedPass(const std::string& passer, const std::string& target) {
  Play play;
  const int yards = std::min(DrawGain(random_, kPassGains), 100 - position_);
  play.duration = random_.Range(6, 9);
  play.stopsClock = false;
  if (position_ + yards <= 0) {
    Safety(play, passer + " throws a screen to " + target + ", who is tackled in the end zone.");
    return play;
  }
  if (yards > 0 && position_ + yards < 100 && random_.Chance(12)) {
    Fumble(play, target, yards);
    // Fumble words the play as a run by the receiver, so the pass is put in front of it. It has to
    // be the front line, because Fumble may have added a turnover on downs after it.
    play.lines.front() = passer + " passes to " + target + ". " + play.lines.front();
    return play;
  }
  std::string sentence;
  if (yards < 0) {
    sentence = passer + " throws a screen to " + target + ", who is tackled for a loss of " +
               YardsText(-yards);
  } else if (yards == 0) {
    sentence = passer + " passes short to " + target + ", who is stopped for 0 yards";
  } else {
    sentence = passer + (yards >= 20 ? " passes deep to " : " passes to ") + target + " for " +
               YardsText(yards);
  }
  const int outChance = Hurry() ? 500 : 100;
  if (yards > 0 && position_ + yards < 100 && random_.Chance(outChance)) {
    sentence += ", out of bounds";
    play.stopsClock = true;
  }
  play.lines.push_back(sentence + ".");
  Gain(play, yards);
  return play;
}

GameEngine::Play GameEngine::Interception(const std::string& passer, const std::string& target) {
  Play play;
  const std::string& defender = Pick(Def().defenders);
  int air = random_.Range(5, 40);
  play.duration = random_.Range(7, 11);
  std::string sentence = passer + "'s pass for " + target + " is intercepted by " + defender;
  Record(GameEvent::Kind::Interception, Def().name);
  // A ball caught at or past the goal line is cut to the distance to that line, and there is no
  // return.
  if (position_ + air >= 100) {
    air = 100 - position_;
    play.lines.push_back(sentence + " in the end zone, " + YardsText(air) +
                         " downfield. Touchback.");
    play.spot = DrawnSpot(100);
    ChangePossession(20);
    return play;
  }
  const int caught = position_ + air;
  // Holds the return to the interceptor's 95, so it never scores. A catch at 8 is 92 from the new
  // side's goal line, which leaves at most 3 yards.
  const int back = std::min(random_.Range(0, 25), std::max(0, 95 - (100 - caught)));
  sentence += " " + YardsText(air) + " downfield.";
  sentence += back > 0 ? " " + defender + " returns it " + YardsText(back) + "."
                       : " " + defender + " is tackled at once.";
  play.lines.push_back(sentence);
  play.spot = DrawnSpot(caught);
  ChangePossession(100 - caught + back);
  return play;
}

GameEngine::Play GameEngine::Sack(const std::string& passer) {
  Play play;
  const std::string& defender = Pick(Def().defenders);
  const int loss = random_.Range(2, 10);
  play.duration = random_.Range(5, 8);
  play.stopsClock = false;
  // A loss that just reaches the goal line counts too: 6 yards from position 6 is a safety, so
  // everything below has the ball still in the field.
  if (position_ - loss <= 0) {
    Safety(play, passer + " is sacked by " + defender + " in the end zone.");
    return play;
  }
  std::string sentence = passer + " is sacked by " + defender + " for a loss of " + YardsText(loss);
  if (random_.Chance(90)) {
    play.stopsClock = true;
    play.spot = DrawnSpot(position_ - loss);
    if (random_.Chance(500)) {
      play.lines.push_back(sentence + " and fumbles. " + Pick(Def().defenders) +
                           " recovers for the " + Def().name + ".");
      Record(GameEvent::Kind::FumbleLost, Def().name);
      // From 40, a loss of 7 leaves the ball at 33, where the defense starts at its own 67.
      ChangePossession(100 - (position_ - loss));
      return play;
    }
    play.lines.push_back(sentence + " and fumbles, but " + passer + " falls on the ball.");
    Gain(play, -loss);
    return play;
  }
  play.lines.push_back(sentence + ".");
  Gain(play, -loss);
  return play;
}

// Callers make sure that position_ + yards lies strictly between 0 and 100, so neither a safety
// nor a touchdown can come out of it. The defense recovers 55% of the time; otherwise Gain books
// the yards and the down as usual.
void GameEngine::Fumble(Play& play, const std::string& carrier, int yards) {
  std::string sentence = carrier + " runs for " + YardsText(std::abs(yards));
  if (yards < 0) sentence = carrier + " is dropped for a loss of " + YardsText(-yards);
  if (yards == 0) sentence = carrier + " is stopped for 0 yards";
  play.stopsClock = true;
  play.spot = DrawnSpot(position_ + yards);
  if (random_.Chance(550)) {
    play.lines.push_back(sentence + " and fumbles. " + Pick(Def().defenders) +
                         " recovers for the " + Def().name + ".");
    Record(GameEvent::Kind::FumbleLost, Def().name);
    ChangePossession(100 - (position_ + yards));
    return;
  }
  play.lines.push_back(sentence + " and fumbles, but falls on the ball again.");
  Gain(play, yards);
}

// Applies a play's yards to position, distance and down, and hands over to Touchdown or
// ChangePossession when the drive ends. The play needs at least one line already, and callers rule
// out a safety beforehand.
void GameEngine::Gain(Play& play, int yards) {
  // A spot the play has set itself is kept; this must run before position_ moves.
  if (!play.spot) play.spot = DrawnSpot(std::clamp(position_ + yards, 0, 100));
  if (position_ + yards >= 100) {
    Touchdown(play);
    return;
  }
  position_ += yards;
  toGo_ -= yards;
  if (toGo_ <= 0) {
    play.firstDown = true;
    NewDowns();
    return;
  }
  // With goal to go the distance always equals the yards left to the goal line.
  if (goalToGo_) toGo_ = 100 - position_;
  // A failed fourth down raises down_ to 5 and falls through to the turnover.
  if (++down_ <= 4) return;
  play.lines.push_back("The " + Def().name + " take over on downs.");
  play.stopsClock = true;
  ChangePossession(100 - position_);
}

void GameEngine::Touchdown(Play& play) {
  play.lines.back() += " Touchdown!";
  play.stopsClock = true;
  Record(GameEvent::Kind::Touchdown, Off().name);
  score_[offense_] += 6;
  // A touchdown in overtime ends the game without a try.
  if (quarter_ == 5) {
    phase_ = Phase::Over;
    return;
  }
  // The six points are already in score_, so the margins below are those before the try: from -2
  // two points tie, from -5 they leave a field goal's gap, and from 5 they make it 7.
  const int lead = Lead();
  twoPointTry_ =
      quarter_ == 4 && (lead == -2 || lead == -5 || lead == -10 || lead == 1 || lead == 5);
  // Two yards out for the two-point play, 15 for the kick.
  position_ = twoPointTry_ ? 98 : 85;
  phase_ = Phase::Conversion;
}

// The points go to the defense while offense_ stays put, because the side that conceded makes the
// free kick. The drawn spot has to be taken before position_ is overwritten with 20.
void GameEngine::Safety(Play& play, const std::string& sentence) {
  play.lines.push_back(sentence + " Safety!");
  play.spot = DrawnSpot(position_);
  play.stopsClock = true;
  Record(GameEvent::Kind::Safety, Def().name);
  score_[Defense()] += 2;
  phase_ = quarter_ == 5 ? Phase::Over : Phase::FreeKick;
  position_ = 20;
}

GameEngine::Play GameEngine::Penalty() {
  Play play;
  const Foul& foul = kFouls[random_.Below(7)];
  // From 97 on there is hardly room to punish the defense, so a defensive foul becomes Holding by
  // the offense; a drawn offensive foul stays as it is.
  const bool byOffense = foul.byOffense || position_ >= 97;
  const Foul& called = byOffense && !foul.byOffense ? kFouls[2] : foul;
  int yards = called.yards > 0 ? called.yards : random_.Range(8, 30);
  play.duration = called.beforeSnap ? 0 : random_.Range(5, 7);
  play.spot = DrawnSpot(position_);
  const Team& fouling = byOffense ? Off() : Def();
  if (byOffense) {
    // A penalty of at least half the way to the goal line is cut to half that way: 10 yards from
    // position 12 becomes 6. The limit after it keeps the ball off the goal line, so at position 1
    // the penalty is 0 yards.
    if (position_ <= 2 * yards) yards = std::max(1, position_ / 2);
    yards = std::min(yards, position_ - 1);
  } else {
    if (100 - position_ <= 2 * yards) yards = std::max(1, (100 - position_) / 2);
    yards = std::min(yards, 99 - position_);
  }
  std::string sentence = std::string(called.name) + " on the " + fouling.name + ", a " +
                         std::to_string(yards) + " yard penalty";
  if (!byOffense && called.automaticFirstDown) sentence += " and an automatic first down";
  play.lines.push_back(sentence + ".");
  const int gain = byOffense ? -yards : yards;
  position_ += gain;
  // down_ is left alone, so the down is replayed: a 5 yard defensive foul on first and 10 makes it
  // first and 5, and one on the offense first and 15.
  toGo_ -= gain;
  if (!byOffense && (called.automaticFirstDown || toGo_ <= 0)) {
    play.firstDown = true;
    NewDowns();
  } else if (goalToGo_) {
    toGo_ = 100 - position_;
  }
  return play;
}

GameEngine::Play GameEngine::Kneel() {
  Play play;
  // At position 1 a lost yard would put the ball on the own goal line, which Gain does not treat
  // as a safety, so nothing is lost there.
  const int loss = position_ > 1 ? 1 : 0;
  play.duration = 2;
  play.stopsClock = false;
  play.kneel = true;
  play.lines.push_back(Off().quarterback + " takes a knee" +
                       (loss > 0 ? " for a loss of 1 yard." : " for 0 yards."));
  Gain(play, -loss);
  return play;
}

GameEngine::Play GameEngine::Spike() {
  Play play;
  play.duration = 1;
  play.spot = DrawnSpot(position_);
  play.lines.push_back(Off().quarterback +
                       " spikes the ball to stop the clock, an incomplete pass.");
  // The spike costs a down, which is why Scrimmage offers it only after fourth down has been dealt
  // with.
  Gain(play, 0);
  return play;
}

}  // namespace tools

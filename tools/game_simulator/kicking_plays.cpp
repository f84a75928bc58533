// Kicks: kickoffs (onside ones too), the free kick after a safety, punts, field goals,
// and the try after a touchdown, kicked or for two points.
#include <algorithm>

#include "game_simulator/game_engine.h"
#include "game_simulator/wording.h"

namespace tools {

namespace {

// Each play method here draws its outcome from random_, words the lines while Off() and Def()
// still mean the sides that lined up, and only then moves the game on through ChangePossession,
// StartKickoff or phase_. Spots are yards from the own goal line of the side with the ball, so a
// spot handed to the other side is turned round as 100 minus the spot. Since one seed must replay
// one game, adding, removing or reordering a draw changes everything that comes after it.
constexpr int kTouchbackPosition = 25;
constexpr int kPuntTouchbackPosition = 20;

// The chance in thousandths that a field goal from this distance is good.
int FieldGoalChance(int distance) {
  // The first bound above the distance wins and bounds are exclusive: 29 yards gives 970, 30 gives
  // 900, 55 gives 600 and 56 gives 350.
  if (distance < 30) return 970;
  if (distance < 40) return 900;
  if (distance < 50) return 780;
  if (distance < 56) return 600;
  return 350;
}

// FieldGoal picks with Below(4), so that count must change along with this list.
const char* const kMisses[] = {"wide right", "short", "wide", "off the upright"};

}  // namespace

GameEngine::Play GameEngine::Kickoff() {
  const std::string& kicker = Off().kicker;
  // Only a side trailing by 1 to 8, a gap that one touchdown and a two-point try can close,
  // gambles on the onside kick.
  if (quarter_ == 4 && clock_ < 150 && Lead() < 0 && Lead() >= -8) return OnsideKick(kicker);
  Play play;
  play.spot = 0;
  if (random_.Chance(550)) {
    play.lines.push_back(kicker + " kicks off into the end zone. Touchback.");
    ChangePossession(kTouchbackPosition);
    return play;
  }
  // The spot where the return ends, counted from the receivers' goal line, not the length of the
  // return. In 4% of returns a second draw replaces it with a long one.
  int back = random_.Range(12, 35);
  if (random_.Chance(40)) back = random_.Range(36, 65);
  play.duration = random_.Range(5, 7);
  play.lines.push_back(kicker + " kicks off. " + Def().returner + " returns it to " +
                       PlaceText(back, Def().name, Off().name) + ".");
  ChangePossession(back);
  return play;
}

GameEngine::Play GameEngine::OnsideKick(const std::string& kicker) {
  Play play;
  play.spot = 0;
  play.duration = random_.Range(3, 5);
  // Counted from the kickers' goal line: a kick from 35 lands between 45 and 48.
  const int landing = position_ + random_.Range(10, 13);
  const std::string sentence = kicker + " kicks an onside kick.";
  if (random_.Chance(150)) {
    play.lines.push_back(sentence + " The " + Off().name + " recover it at " +
                         PlaceText(landing, Off().name, Def().name) + ".");
    // The kickers keep the ball, so ChangePossession is not called and the phase, spot and downs
    // are set here; position_ goes before NewDowns, as in Gain.
    phase_ = Phase::Scrimmage;
    position_ = landing;
    NewDowns();
    return play;
  }
  play.lines.push_back(sentence + " The " + Def().name + " recover it at " +
                       PlaceText(landing, Off().name, Def().name) + ".");
  ChangePossession(100 - landing);
  return play;
}

// Safety leaves offense_ alone, so Off() is still the side that conceded and its punter kicks. The
// 20 in the text is fixed wording, and position_ is not read.
GameEngine::Play GameEngine::FreeKick() {
  Play play;
  play.spot = 0;
  play.duration = random_.Range(5, 7);
  const int back = random_.Range(25, 45);
  play.lines.push_back(Off().punter + " kicks off from the 20 after the safety. " + Def().returner +
                       " returns it to " + PlaceText(back, Def().name, Off().name) + ".");
  ChangePossession(back);
  return play;
}

GameEngine::Play GameEngine::Punt() {
  Play play;
  const std::string& punter = Off().punter;
  const std::string& returner = Def().returner;
  const int distance = random_.Range(35, 55);
  play.duration = random_.Range(8, 12);
  // A punt reaching the goal line is reported only as far as that line: from 60, a 45 yard punt
  // reads as 40 yards and a touchback.
  if (position_ + distance >= 100) {
    play.lines.push_back(punter + " punts " + YardsText(100 - position_) +
                         " into the end zone. Touchback.");
    play.spot = DrawnSpot(100);
    ChangePossession(kPuntTouchbackPosition);
    return play;
  }
  const int landing = position_ + distance;
  const int style = random_.Below(10);
  if (style < 3) {
    play.lines.push_back(punter + " punts " + YardsText(distance) + ". Fair catch by " + returner +
                         ".");
    play.spot = DrawnSpot(landing);
    ChangePossession(100 - landing);
    return play;
  }
  // Styles 3 and 4 count as downed only from 85 on; shorter punts with those styles fall through
  // to the return.
  if (style < 5 && landing >= 85) {
    play.lines.push_back(punter + " punts " + YardsText(distance) +
                         " and the ball is downed by the coverage.");
    play.spot = DrawnSpot(landing);
    ChangePossession(100 - landing);
    return play;
  }
  int back = random_.Chance(30) ? random_.Range(16, 40) : random_.Range(1, 15);
  // The two caps stop the return at the receivers' 95 at the latest and keep the net at 1 yard or
  // more. From position 1, a 35 yard punt lands at 36; a return of 40 is cut to 31, ending at 100
  // - 36 + 31 = 95 with a net of 4.
  back = std::min(back, std::max(1, landing - 5));
  back = std::min(back, distance - 1);
  play.lines.push_back(punter + " punts for a net of " + YardsText(distance - back) +
                       " after a return of " + std::to_string(back) + " by " + returner + ".");
  play.spot = DrawnSpot(landing - back);
  ChangePossession(100 - landing + back);
  return play;
}

GameEngine::Play GameEngine::FieldGoal() {
  Play play;
  // The 100 yards of field plus 10 of end zone and 7 back to the kicking spot: from 70 the try is
  // 47 yards.
  const int distance = 117 - position_;
  const std::string kick = Off().kicker + "'s " + std::to_string(distance) + " yard field goal";
  play.duration = 5;
  play.spot = 0;
  if (random_.Chance(FieldGoalChance(distance))) {
    play.lines.push_back(kick + " is good.");
    Record(GameEvent::Kind::FieldGoal, Off().name);
    score_[offense_] += 3;
    // A field goal in overtime ends the game at once, so no kickoff follows.
    if (quarter_ == 5) {
      phase_ = Phase::Over;
    } else {
      StartKickoff(offense_, 35);
    }
    return play;
  }
  play.lines.push_back(kick + " is no good, " + kMisses[random_.Below(4)] + ".");
  // The other side takes over where the ball was kicked, 7 yards behind the line, but no deeper
  // than its 20: a miss from 70 gives 37, one from 90 gives 17, raised to 20.
  ChangePossession(std::max(20, 100 - (position_ - 7)));
  return play;
}

GameEngine::Play GameEngine::Conversion() {
  Play play;
  play.untimed = true;
  if (!twoPointTry_) {
    const bool made = random_.Chance(940);
    play.lines.push_back(Off().kicker + "'s extra point is " + (made ? "good." : "no good."));
    play.spot = 30;
    if (made) score_[offense_] += 1;
  } else {
    // Success is drawn before the choice between pass and run, so both have the same 48% chance.
    const bool made = random_.Chance(480);
    play.spot = DrawnSpot(position_);
    const std::string& back = Off().backs.front();
    const std::string& target = Pick(Off().receivers);
    const std::string& passer = Off().quarterback;
    if (random_.Chance(500)) {
      play.lines.push_back(made ? passer + " passes to " + target + " in the end zone."
                                : passer + "'s pass for " + target + " falls incomplete.");
    } else {
      play.lines.push_back(made ? back + " runs it in." : back + " is stopped short.");
    }
    play.lines.back() +=
        made ? " The two-point conversion succeeds." : " The two-point conversion fails.";
    if (made) score_[offense_] += 2;
  }
  twoPointTry_ = false;
  // The side that scored kicks off, whether or not the try was good.
  StartKickoff(offense_, 35);
  return play;
}

}  // namespace tools

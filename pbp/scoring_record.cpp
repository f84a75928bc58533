// Scores and turnovers from the paragraphs of a game, in order.
#include "pbp/scoring_record.h"

#include "pbp/keywords.h"
#include "pbp/possession.h"
#include "pbp/text_search.h"
#include "pbp/value_limits.h"

namespace pbp {
namespace {

// The score a situation states ("Hawks 20, Pioneers 5"), and its two teams and points.
struct StatedScore {
  std::string text;
  std::string teams[2];
  long long points[2] = {-1, -1};
};

// "Hawks 20" into its name and points; false when it is not one.
bool SplitSide(std::string_view side, std::string& team, long long& points) {
  const std::size_t blank = side.rfind(' ');
  if (blank == std::string_view::npos || blank == 0 || blank + 1 == side.size()) return false;
  points = 0;
  for (const char c : side.substr(blank + 1)) {
    if (c < '0' || c > '9' || points > 100000) return false;
    points = points * 10 + (c - '0');
  }
  team = std::string(side.substr(0, blank));
  return true;
}

StatedScore ReadStatedScore(std::string_view situation) {
  StatedScore score;
  const std::size_t at = situation.find(keywords::kScoreIs);
  if (at == std::string_view::npos) return score;
  const std::string_view rest = situation.substr(at + keywords::kScoreIs.size());
  std::string_view text = rest.substr(0, rest.find_first_of(".\n"));
  score.text = std::string(text);
  CutTo(score.text, kLineLimit);
  const std::size_t comma = text.find(", ");
  if (comma == std::string_view::npos ||
      !SplitSide(text.substr(0, comma), score.teams[0], score.points[0]) ||
      !SplitSide(text.substr(comma + 2), score.teams[1], score.points[1])) {
    score.points[0] = score.points[1] = -1;
  }
  return score;
}

// The team of the score that is not `team`; "" when the score names no such pair.
std::string OtherTeam(const StatedScore& score, const std::string& team) {
  if (score.points[0] < 0 || team.empty()) return "";
  if (score.teams[0] == team) return score.teams[1];
  if (score.teams[1] == team) return score.teams[0];
  return "";
}

// The team whose points rose from `before` to `after`; "" when not exactly one did.
std::string TeamThatScored(const StatedScore& before, const StatedScore& after) {
  if (before.points[0] < 0 || after.points[0] < 0) return "";
  if (before.teams[0] != after.teams[0] || before.teams[1] != after.teams[1]) return "";
  const bool first = after.points[0] > before.points[0];
  const bool second = after.points[1] > before.points[1];
  if (first == second) return "";
  return first ? after.teams[0] : after.teams[1];
}

// The team named after "recovers for the", up to the end of its sentence.
std::string RecoveringTeam(std::string_view text) {
  const std::size_t at = text.find(keywords::kRecoversFor);
  if (at == std::string_view::npos) return "";
  const std::string_view rest = text.substr(at + keywords::kRecoversFor.size());
  std::string team(rest.substr(0, rest.find_first_of(".\n!,")));
  CutTo(team, kLineLimit);
  return team;
}

bool IsScore(BigPlay bigPlay) {
  return bigPlay == BigPlay::kTouchdown || bigPlay == BigPlay::kFieldGoal ||
         bigPlay == BigPlay::kSafety;
}

}  // namespace

void ScoringRecord::TakePlay(const std::string& playText, int quarter, const std::string& clock) {
  const std::optional<BigPlay> bigPlay = FindBigPlay(playText);
  if (!bigPlay) return;
  OpenPlay open;
  open.teamBefore = ReadPossession(lastSituation_);
  const StatedScore before = ReadStatedScore(lastSituation_);
  const std::string other = OtherTeam(before, open.teamBefore);
  ScoringPlay& play = open.play;
  play.bigPlay = *bigPlay;
  if (*bigPlay == BigPlay::kFumble) {
    play.team = RecoveringTeam(playText);
    if (play.team.empty() || play.team == open.teamBefore) return;  // the offence kept it
  } else {
    play.team = *bigPlay == BigPlay::kTouchdown || *bigPlay == BigPlay::kFieldGoal
                    ? open.teamBefore
                    : other;
  }
  play.quarter = quarter;
  play.clock = clock;
  play.firstLine = std::string(FirstLine(playText));
  while (!play.firstLine.empty() && play.firstLine.back() == ' ') play.firstLine.pop_back();
  CutTo(play.firstLine, kLineLimit);
  play.score = before.text;
  open_.push_back(std::move(open));
}

void ScoringRecord::Complete(OpenPlay& open, const std::string& situation, bool first) {
  ScoringPlay& play = open.play;
  const StatedScore after = ReadStatedScore(situation);
  if (!after.text.empty()) play.score = after.text;
  if (!first) return;
  if (IsScore(play.bigPlay)) {
    const std::string scorer = TeamThatScored(ReadStatedScore(lastSituation_), after);
    if (!scorer.empty()) play.team = scorer;
  } else if (play.bigPlay == BigPlay::kInterception) {
    const std::string team = ReadPossession(situation);
    if (!team.empty()) play.team = team;
  }
}

void ScoringRecord::TakeSituation(const std::string& situation, int quarter,
                                  const std::string& clock) {
  std::vector<OpenPlay> stillOpen;
  for (OpenPlay& open : open_) {
    const bool first = !open.situationSeen;
    if (first) {
      open.play.quarter = quarter;
      open.play.clock = clock;
      open.situationSeen = true;
    }
    Complete(open, situation, first);
    const bool tryNext = first && open.play.bigPlay == BigPlay::kTouchdown &&
                         Contains(situation, keywords::kTryLineUp);
    if (tryNext) {
      stillOpen.push_back(std::move(open));
    } else {
      complete_.push_back(std::move(open.play));
    }
  }
  open_ = std::move(stillOpen);
  lastSituation_ = situation;
}

void PrintTo(const ScoringPlay& play, std::ostream* out) {
  *out << "Q" << play.quarter << " '" << play.clock << "' " << static_cast<int>(play.bigPlay)
       << " " << play.team << " '" << play.firstLine << "' " << play.score;
}

std::vector<ScoringPlay> ScoringRecord::TakeComplete() {
  std::vector<ScoringPlay> complete = std::move(complete_);
  complete_.clear();
  return complete;
}

std::vector<ScoringPlay> ScoringRecord::Open() const {
  std::vector<ScoringPlay> plays;
  for (const OpenPlay& open : open_) plays.push_back(open.play);
  return plays;
}

}  // namespace pbp

// Scores and turnovers from the paragraphs of a game, in order. Teams are told apart by
// their filtered names; the entries hold the names and texts as shown.
#include "pbp/scoring_record.h"

#include <algorithm>

#include "pbp/keywords.h"
#include "pbp/possession.h"
#include "pbp/shown_values.h"
#include "pbp/text_search.h"
#include "pbp/value_limits.h"

namespace pbp {
namespace {

// A filtered text and its dropped letters: the shown text of any piece of it.
struct ShownSource {
  std::string_view text;
  const ShownLetters* letters;

  // `piece` lies within `text`.
  std::string Of(std::string_view piece, std::size_t limit) const {
    const auto first = static_cast<std::size_t>(piece.data() - text.data());
    std::string shown = letters->Of(text, first, first + piece.size());
    CutToCharacters(shown, limit);
    return shown;
  }
};

// The score a situation states ("Hawks 20, Pioneers 5"), and its two teams and points:
// the teams by their filtered names, and the texts as shown.
struct StatedScore {
  std::string text;
  std::string shownText;
  std::string teams[2];
  std::string shownTeams[2];
  long long points[2] = {-1, -1};
};

// "Hawks 20" into its name and points; false when it is not one.
bool SplitSide(std::string_view side, std::string_view& team, long long& points) {
  const std::size_t blank = side.rfind(' ');
  if (blank == std::string_view::npos || blank == 0 || blank + 1 == side.size()) return false;
  points = 0;
  for (const char c : side.substr(blank + 1)) {
    if (c < '0' || c > '9' || points > 100000) return false;
    points = points * 10 + (c - '0');
  }
  team = side.substr(0, blank);
  return true;
}

StatedScore ReadStatedScore(const ShownSource& situation) {
  StatedScore score;
  const std::size_t at = situation.text.find(keywords::kScoreIs);
  if (at == std::string_view::npos) return score;
  const std::string_view rest = situation.text.substr(at + keywords::kScoreIs.size());
  std::string_view text = rest.substr(0, rest.find_first_of(".\n"));
  score.text = std::string(text);
  CutTo(score.text, kLineLimit);
  score.shownText = situation.Of(text, kLineLimit);
  const std::size_t comma = text.find(", ");
  std::string_view teams[2];
  if (comma == std::string_view::npos ||
      !SplitSide(text.substr(0, comma), teams[0], score.points[0]) ||
      !SplitSide(text.substr(comma + 2), teams[1], score.points[1])) {
    score.points[0] = score.points[1] = -1;
    return score;
  }
  for (int i = 0; i < 2; ++i) {
    score.teams[i] = std::string(teams[i]);
    score.shownTeams[i] = situation.Of(teams[i], kLineLimit);
  }
  return score;
}

constexpr int kNoTeam = -1;

// The side of the score that is not `team`; kNoTeam when the score names no such pair.
int OtherTeam(const StatedScore& score, const std::string& team) {
  if (score.points[0] < 0 || team.empty()) return kNoTeam;
  if (score.teams[0] == team) return 1;
  if (score.teams[1] == team) return 0;
  return kNoTeam;
}

// The side whose points rose from `before` to `after`; kNoTeam when not exactly one did.
int TeamThatScored(const StatedScore& before, const StatedScore& after) {
  if (before.points[0] < 0 || after.points[0] < 0) return kNoTeam;
  if (before.teams[0] != after.teams[0] || before.teams[1] != after.teams[1]) return kNoTeam;
  const bool first = after.points[0] > before.points[0];
  const bool second = after.points[1] > before.points[1];
  if (first == second) return kNoTeam;
  return first ? 0 : 1;
}

// The team named after "recovers for the", up to the end of its sentence.
std::string_view RecoveringTeam(std::string_view text) {
  const std::size_t at = text.find(keywords::kRecoversFor);
  if (at == std::string_view::npos) return text.substr(0, 0);
  const std::string_view rest = text.substr(at + keywords::kRecoversFor.size());
  return rest.substr(0, std::min(rest.find_first_of(".\n!,"), kLineLimit));
}

bool IsScore(BigPlay bigPlay) {
  return bigPlay == BigPlay::kTouchdown || bigPlay == BigPlay::kFieldGoal ||
         bigPlay == BigPlay::kSafety;
}

}  // namespace

void ScoringRecord::TakePlay(const std::string& playText, const ShownLetters& letters, int quarter,
                             const std::string& clock) {
  const std::optional<BigPlay> bigPlay = FindBigPlay(playText);
  if (!bigPlay) return;
  const ShownSource play{playText, &letters};
  OpenPlay open;
  open.teamBefore = ReadPossession(lastSituation_);
  open.shownTeamBefore = ShownPossession(lastSituation_, lastLetters_);
  const StatedScore before = ReadStatedScore({lastSituation_, &lastLetters_});
  const int other = OtherTeam(before, open.teamBefore);
  ScoringPlay& entry = open.play;
  entry.bigPlay = *bigPlay;
  if (*bigPlay == BigPlay::kFumble) {
    const std::string_view team = RecoveringTeam(playText);
    if (team.empty() || team == open.teamBefore) return;  // the offence kept it
    entry.team = play.Of(team, kLineLimit);
  } else if (*bigPlay == BigPlay::kTouchdown || *bigPlay == BigPlay::kFieldGoal) {
    entry.team = open.shownTeamBefore;
  } else if (other != kNoTeam) {
    entry.team = before.shownTeams[other];
  }
  entry.quarter = quarter;
  entry.clock = clock;
  entry.firstLine = play.Of(FirstLine(playText), kLineLimit);
  entry.score = before.shownText;
  open_.push_back(std::move(open));
}

void ScoringRecord::Complete(OpenPlay& open, const std::string& situation,
                             const ShownLetters& letters, bool first) {
  ScoringPlay& play = open.play;
  const StatedScore after = ReadStatedScore({situation, &letters});
  if (!after.text.empty()) play.score = after.shownText;
  if (!first) return;
  if (IsScore(play.bigPlay)) {
    const int scorer = TeamThatScored(ReadStatedScore({lastSituation_, &lastLetters_}), after);
    if (scorer != kNoTeam) play.team = after.shownTeams[scorer];
  } else if (play.bigPlay == BigPlay::kInterception) {
    if (!ReadPossession(situation).empty()) play.team = ShownPossession(situation, letters);
  }
}

void ScoringRecord::TakeSituation(const std::string& situation, const ShownLetters& letters,
                                  int quarter, const std::string& clock) {
  std::vector<OpenPlay> stillOpen;
  for (OpenPlay& open : open_) {
    const bool first = !open.situationSeen;
    if (first) {
      open.play.quarter = quarter;
      open.play.clock = clock;
      open.situationSeen = true;
    }
    Complete(open, situation, letters, first);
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
  lastLetters_ = letters;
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

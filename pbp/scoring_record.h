// The game's scores and turnovers, told from its paragraphs in the order they were
// logged: what the catch-up view lists under "Scoring and turnovers".
//
// Rules:
// - A play is listed when its play text tells of a big play (big_play.h): a touchdown, a
//   field goal, a safety or an interception; a fumble only when the play says the other
//   team recovers it ("recovers for the Hawks."), not when the offence keeps the ball.
// - The quarter and clock are those of the first situation after the play; the score is
//   that situation's ("Hawks 20, Pioneers 5"), and for a touchdown whose try comes next
//   (the situation says "line up for") that of the situation after the try. Until those
//   come, the situation before the play stands for them.
// - The team is the one that scored (whose points rose from the situation before to the
//   one after) or gained the ball (for a lost fumble the team the log names; for an
//   interception the team with the ball in the situation after). Where the log does not
//   tell, the team with the ball before (a score) or the other team of the score (a
//   turnover).
// - Teams are told apart by their filtered names (the readers' text); the entries hold
//   the teams and texts as shown (shown_letters.h), cut to kLineLimit characters.
#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "pbp/big_play.h"
#include "pbp/scoreboard_state.h"
#include "pbp/shown_letters.h"

namespace pbp {

// One score or turnover.
struct ScoringPlay {
  int quarter = kOpeningQuarter;  // after the play; 5 for overtime
  std::string clock;              // after the play
  BigPlay bigPlay = BigPlay::kTouchdown;
  std::string team;       // that scored or gained the ball; "" when the log names none
  std::string firstLine;  // the play text's first line, without blanks at its end
  std::string score;      // after it: "Hawks 20, Pioneers 5"; "" when no situation told it

  friend bool operator==(const ScoringPlay&, const ScoringPlay&) = default;
};

// For test messages: "Q2 1:29 Hawks 'Zane passes...' Hawks 20, Pioneers 5".
void PrintTo(const ScoringPlay& play, std::ostream* out);

// Follows a game paragraph by paragraph.
class ScoringRecord {
 public:
  // A situation (filtered, with its dropped letters), with the quarter and clock the
  // scoreboard reads from it.
  void TakeSituation(const std::string& situation, const ShownLetters& letters, int quarter,
                     const std::string& clock);
  // A play, with its play text as the scoreboard's rules read it (the start of its
  // paragraph, filtered, with the paragraph's dropped letters) and the quarter and clock
  // of the situation before it.
  void TakePlay(const std::string& playText, const ShownLetters& letters, int quarter,
                const std::string& clock);

  // The plays whose entries are complete, oldest first, since the last call.
  std::vector<ScoringPlay> TakeComplete();
  // The entries still waiting for the situation after them, oldest first.
  std::vector<ScoringPlay> Open() const;

 private:
  struct OpenPlay {
    ScoringPlay play;
    bool situationSeen = false;
    std::string teamBefore;       // with the ball before the play
    std::string shownTeamBefore;  // the same, as shown
  };

  void Complete(OpenPlay& open, const std::string& situation, const ShownLetters& letters,
                bool first);

  std::string lastSituation_;
  ShownLetters lastLetters_;
  std::vector<OpenPlay> open_;
  std::vector<ScoringPlay> complete_;
};

}  // namespace pbp

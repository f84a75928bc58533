// The values that the scoreboard holds from one refresh to the next: quarter, score,
// clock and play text, the texts as they are shown (the log's UTF-8 letters kept,
// shown_values.h). A refresh replaces each of them with what the log says, and keeps
// the held quarter, score or clock where the log lacks its keyword.
#pragma once

#include <string>

// The quarter and clock before any log was read, and when the log cannot be opened.
inline constexpr int kOpeningQuarter = 1;
inline constexpr const char* kOpeningClock = "0:00";

struct ScoreboardState {
  int quarter = kOpeningQuarter;  // 1 to 4, 5 for overtime
  std::string score;
  std::string clock = kOpeningClock;
  std::string playText;

  friend bool operator==(const ScoreboardState&, const ScoreboardState&) = default;
};

// The games whose logs are on the server, for "Find a game": for each published log
// play<N>.log, its number, the latest situation at its end (score text, quarter, clock)
// and how long ago it last changed on the server.
//
// Rules:
// - Nothing is written to the server: one listing of the login folder, then for each log
//   its size and time (MDTM, or the listing's time where that is all the transport has)
//   and only its end (a ranged download of its last few KiB; a small log whole).
// - Only names that a spectator's number downloads count: "play", a number of 1 or more as
//   the program writes it (no leading zeros or "+"), ".log".
// - A log that cannot be read, or whose end holds no whole situation, is still listed, with
//   no situation. A time ahead of this computer's clock counts as no age at all.
// - The games come sorted by number.
#pragma once

#include <optional>
#include <vector>

#include "platform/remote_folder.h"
#include "pbp/latest_situation.h"
#include "platform/remote_result.h"

struct ListedGame {
  int number = 0;
  std::optional<pbp::GameSituation> situation;
  long long ageSeconds = -1;    // since the log last changed on the server; below 0 unknown
  long long ageResolution = 0;  // 1 for an exact time, 60 for a listing's minutes
  friend bool operator==(const ListedGame&, const ListedGame&) = default;
};

// How much of each log's end is read: its newest situation and the play after it fit.
inline constexpr long long kListTailBytes = 8192;

// Lists the games. Fails only when the folder cannot be listed; `games` is then empty.
platform::RemoteResult ListGames(platform::RemoteFolder& folder, std::vector<ListedGame>& games);

// The game number that a published log's name stands for, if it is one.
std::optional<int> GameNumberOfLog(const std::string& name);

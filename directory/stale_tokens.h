// Telling a held counter from one whose holder went away.
//
// A host that finds the counter held looks at the folder's names again and again while it
// waits. A claim or next count (directory/counter_names.h) that it has seen under the same
// name for the whole time-out is stale: no live holder keeps one that long. Of the stale
// ones, one holds the count and is taken over; the others are left-overs.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "directory/counter_names.h"

namespace counter {

// The tokens seen across the waits of one host, with the moment each was first seen.
class StaleTokenWatch {
 public:
  explicit StaleTokenWatch(int staleMillis) : staleMillis_(staleMillis) {}

  // Takes in the tokens of one look at the folder, at `nowMillis`. A token not in it is
  // forgotten: if it comes back, its time starts again.
  void See(const std::vector<Token>& tokens, std::int64_t nowMillis);

  // The tokens seen without a break for the time-out or longer, as of `nowMillis`.
  std::vector<Token> Stale(std::int64_t nowMillis) const;

 private:
  struct Sighting {
    Token token;
    std::int64_t firstSeen = 0;
  };
  int staleMillis_;
  std::map<std::string, Sighting> seen_;
};

// Of several tokens, the one that holds the count: a claim whose holder also left its next
// count (it never gave the claim up, so the claim is the count), else a next count (given
// up, so it is the newest count), else a claim. Nothing when the list is empty.
std::optional<Token> TokenHoldingTheCount(const std::vector<Token>& tokens);

}  // namespace counter

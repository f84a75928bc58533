// The counter's names while it is held, and how a waiting host tells a held counter from
// one whose holder went away.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "directory/counter_names.h"
#include "directory/stale_tokens.h"

namespace {

using counter::ClaimName;
using counter::NextName;
using counter::StaleTokenWatch;
using counter::Token;
using counter::TokenHoldingTheCount;
using counter::TokenKind;
using counter::TokenOf;

// Both ids are sixteen lowercase hex digits, so the names built from them parse as tokens. kIdA
// sorts before kIdB, which the by-name case below relies on.
constexpr char kIdA[] = "00000000000000aa";
constexpr char kIdB[] = "00000000000000bb";

// The name is derived from the id, so an equality check compares kind, id and file name together.
Token Claim(const std::string& id) { return {TokenKind::kClaim, id, ClaimName(id)}; }
Token Next(const std::string& id) { return {TokenKind::kNext, id, NextName(id)}; }

TEST(CounterNames, OnlyAPrefixAndSixteenHexDigitsAreATokenOfTheCounter) {
  EXPECT_EQ(TokenOf("games.txt.claim-0123456789abcdef"),
            (Token{TokenKind::kClaim, "0123456789abcdef", "games.txt.claim-0123456789abcdef"}));
  EXPECT_EQ(TokenOf("games.txt.next-0123456789abcdef"),
            (Token{TokenKind::kNext, "0123456789abcdef", "games.txt.next-0123456789abcdef"}));
  // Nearly every name breaks one rule: no digits, fifteen, seventeen, capitals, a g, an unknown
  // kind, a character in front.
  for (const char* name : {"games.txt", "games.txt.claim-", "games.txt.claim-0123456789abcde",
                           "games.txt.claim-0123456789abcdef0", "games.txt.claim-0123456789ABCDEF",
                           "games.txt.claim-0123456789abcdeg", "games.txt.probe-0123456789abcdef",
                           "xgames.txt.claim-0123456789abcdef", "play1.log", ""}) {
    EXPECT_EQ(TokenOf(name), std::nullopt) << name;
  }
}

TEST(CounterNames, HolderIdsAreFreshTokensEveryTime) {
  std::set<std::string> ids;
  for (int i = 0; i < 200; ++i) {
    const std::string id = counter::NewHolderId();
    // Parsing the claim name back proves the id has the accepted form. A fatal check stops at the
    // first bad id.
    ASSERT_TRUE(TokenOf(ClaimName(id)).has_value()) << id;
    ids.insert(id);
  }
  // The set drops duplicates, so a size of 200 means no id was repeated.
  EXPECT_EQ(ids.size(), 200u);
}

TEST(StaleTokenWatch, ATokenIsStaleOnlyAfterTheTimeOutUnderTheSameName) {
  StaleTokenWatch watch(5000);
  // First seen at 1000, the claim is 4999 old at 5999 and 5000 at 6000. Seeing it again at 4000
  // must not restart its time.
  watch.See({Claim(kIdA)}, 1000);
  EXPECT_TRUE(watch.Stale(5999).empty());
  watch.See({Claim(kIdA)}, 4000);
  EXPECT_EQ(watch.Stale(6000), std::vector<Token>{Claim(kIdA)});

  // A new holder's claim starts its own time; a name that went away starts again.
  watch.See({Claim(kIdB)}, 6500);
  // B is 4999 old here. A is absent from the latest listing, so it is not reported despite its
  // age.
  EXPECT_TRUE(watch.Stale(11499).empty());
  // The empty listing makes the watch forget B. Its time restarts at 11700, so it is stale at
  // 16700; counted from 6500 it would already be stale at 16000.
  watch.See({}, 11600);
  watch.See({Claim(kIdB)}, 11700);
  EXPECT_TRUE(watch.Stale(16000).empty());
  EXPECT_EQ(watch.Stale(16700), std::vector<Token>{Claim(kIdB)});
}

TEST(StaleTokenWatch, TheTokenHoldingTheCountIsTakenOver) {
  struct Case {
    const char* label;
    std::vector<Token> tokens;
    std::optional<Token> holding;
  };
  // A claim outranks a next count with the same id, but a next count outranks a claim with another
  // id, whatever their order by name.
  const std::vector<Case> cases = {
      {"nothing", {}, std::nullopt},
      {"a claim", {Claim(kIdA)}, Claim(kIdA)},
      {"a next count", {Next(kIdA)}, Next(kIdA)},
      {"a claim never given up, beside its next count", {Next(kIdA), Claim(kIdA)}, Claim(kIdA)},
      {"a given-up claim's next count before another's claim", {Claim(kIdA), Next(kIdB)},
       Next(kIdB)},
      {"of two claims, the first by name", {Claim(kIdB), Claim(kIdA)}, Claim(kIdA)},
  };
  for (const Case& row : cases) {
    EXPECT_EQ(TokenHoldingTheCount(row.tokens), row.holding) << row.label;
  }
}

}  // namespace

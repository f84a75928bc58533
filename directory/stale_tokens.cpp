// Watching the counter's tokens while waiting for it.
#include "directory/stale_tokens.h"

#include <algorithm>

namespace counter {
namespace {

bool HasNextOf(const std::vector<Token>& tokens, const std::string& id) {
  return std::any_of(tokens.begin(), tokens.end(), [&id](const Token& token) {
    return token.kind == TokenKind::kNext && token.id == id;
  });
}

// The first token of the kind, in the order of the names (so every host picks the same).
std::optional<Token> FirstOfKind(const std::vector<Token>& tokens, TokenKind kind,
                                 bool withNextOfSameHolder) {
  std::optional<Token> found;
  for (const Token& token : tokens) {
    if (token.kind != kind) continue;
    // A claim without a next count of the same id is passed over here, so the result can be empty
    // even though the list holds claims.
    if (withNextOfSameHolder && !HasNextOf(tokens, token.id)) continue;
    if (!found || token.name < found->name) found = token;
  }
  return found;
}

}  // namespace

void StaleTokenWatch::See(const std::vector<Token>& tokens, std::int64_t nowMillis) {
  std::map<std::string, Sighting> now;
  for (const Token& token : tokens) {
    // The first-seen time carries over only by name from the previous look. Swapping in the new
    // map then drops each token missing from this look.
    const auto before = seen_.find(token.name);
    const std::int64_t firstSeen = before != seen_.end() ? before->second.firstSeen : nowMillis;
    now[token.name] = Sighting{token, firstSeen};
  }
  seen_ = std::move(now);
}

std::vector<Token> StaleTokenWatch::Stale(std::int64_t nowMillis) const {
  std::vector<Token> stale;
  for (const auto& [name, sighting] : seen_) {
    // The limit itself counts: with a time-out of 5000, a token first seen at 1000 is stale at
    // 6000 but not at 5999.
    if (nowMillis - sighting.firstSeen >= staleMillis_) stale.push_back(sighting.token);
  }
  return stale;
}

std::optional<Token> TokenHoldingTheCount(const std::vector<Token>& tokens) {
  // Given claims of A and B and a next count of B, this picks B's claim even if A's name sorts
  // first.
  if (auto claim = FirstOfKind(tokens, TokenKind::kClaim, true)) return claim;
  if (auto next = FirstOfKind(tokens, TokenKind::kNext, false)) return next;
  // Reached only when the list has no next count at all.
  return FirstOfKind(tokens, TokenKind::kClaim, false);
}

}  // namespace counter

// The names that the games counter goes by on the server while a host updates it.
//
// "games.txt" is the counter itself. While one host updates it, the counter lives under a
// name of that host's own, so that no other host can change it meanwhile:
// - a claim, "games.txt.claim-<id>": the counter as it was when the host took it (renamed
//   from "games.txt", which only one host can do), or the first counter that a host has
//   just made;
// - a next count, "games.txt.next-<id>": the new count that the holder wrote, which becomes
//   "games.txt" once the holder has given up its claim.
// <id> is 16 lowercase hexadecimal digits, new for every hold. A claim or next count lasts
// a fraction of a second; one that stays for long belongs to a holder that went away.
// A probe, "games.txt.probe-<id>" (and the same with ".moved"), is a small file a host puts
// up, renames and deletes at once to find out whether the account may rename at all; it is
// no token.
#pragma once

#include <optional>
#include <string>

namespace counter {

enum class TokenKind { kClaim, kNext };

// One name of the counter while it is held.
struct Token {
  TokenKind kind = TokenKind::kClaim;
  std::string id;    // the holder's id
  std::string name;  // the full name on the server
  friend bool operator==(const Token&, const Token&) = default;
};

// A fresh holder id: 16 random lowercase hexadecimal digits.
std::string NewHolderId();

std::string ClaimName(const std::string& id);
std::string NextName(const std::string& id);
std::string ProbeName(const std::string& id);

// The token that a name of the server's folder is, if it is one: the prefix of its kind
// followed by exactly 16 lowercase hexadecimal digits.
std::optional<Token> TokenOf(const std::string& name);

}  // namespace counter

// The counter's names while it is held.
#include "directory/counter_names.h"

#include <cstddef>
#include <random>

namespace counter {
namespace {

constexpr const char* kClaimPrefix = "games.txt.claim-";
constexpr const char* kNextPrefix = "games.txt.next-";
constexpr const char* kProbePrefix = "games.txt.probe-";
constexpr std::size_t kIdLength = 16;
constexpr const char* kHexDigits = "0123456789abcdef";

bool IsId(const std::string& text) {
  if (text.size() != kIdLength) return false;
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// The id after `prefix` when `name` is the prefix and an id.
std::optional<std::string> IdAfter(const std::string& name, const std::string& prefix) {
  if (name.size() != prefix.size() + kIdLength || name.compare(0, prefix.size(), prefix) != 0) {
    return std::nullopt;
  }
  std::string id = name.substr(prefix.size());
  if (!IsId(id)) return std::nullopt;
  return id;
}

}  // namespace

std::string NewHolderId() {
  // Seeded afresh each time: two hosts started at the same moment must not draw alike.
  std::random_device device;
  std::mt19937_64 generator((static_cast<unsigned long long>(device()) << 32) ^ device());
  std::uniform_int_distribution<int> digit(0, 15);
  std::string id;
  for (std::size_t i = 0; i < kIdLength; ++i) id.push_back(kHexDigits[digit(generator)]);
  return id;
}

std::string ClaimName(const std::string& id) { return kClaimPrefix + id; }
std::string NextName(const std::string& id) { return kNextPrefix + id; }
std::string ProbeName(const std::string& id) { return kProbePrefix + id; }

std::optional<Token> TokenOf(const std::string& name) {
  if (auto id = IdAfter(name, kClaimPrefix)) return Token{TokenKind::kClaim, *id, name};
  if (auto id = IdAfter(name, kNextPrefix)) return Token{TokenKind::kNext, *id, name};
  return std::nullopt;
}

}  // namespace counter

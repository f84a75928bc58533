// Word checks of the FTP client. Host names: DNS names (letters, digits, hyphens and
// underscores in dot-separated labels of 1 to 63 characters, 253 in all, no hyphen at
// either end of a label), dotted IPv4 addresses, and IPv6 addresses (hexadecimal digits
// with colons, bare or in brackets).
#include "platform/ftp/ftp_words.h"

#include <cstddef>

namespace platform::ftp {
namespace {

inline constexpr std::size_t kMaxHostLength = 253;
inline constexpr std::size_t kMaxLabelLength = 63;
inline constexpr std::size_t kMaxIpv6Length = 45;

bool IsAsciiLetterOrDigit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool IsLabel(std::string_view label) {
  if (label.empty() || label.size() > kMaxLabelLength || label.front() == '-' ||
      label.back() == '-') {
    return false;
  }
  for (char c : label) {
    if (!IsAsciiLetterOrDigit(c) && c != '-' && c != '_') {
      return false;
    }
  }
  return true;
}

bool IsDnsName(std::string_view text) {
  if (!text.empty() && text.back() == '.') {
    text.remove_suffix(1);  // the root's dot of a fully qualified name
  }
  if (text.empty() || text.size() > kMaxHostLength) {
    return false;
  }
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = text.find('.', start);
    if (!IsLabel(text.substr(start, dot == std::string_view::npos ? dot : dot - start))) {
      return false;
    }
    if (dot == std::string_view::npos) {
      return true;
    }
    start = dot + 1;
  }
}

// Hexadecimal digits, colons (two at least) and dots of an embedded IPv4 address, bare or
// in brackets. Whether the groups make a valid address is left to the resolver: what
// matters here is that nothing but an address can be in the text.
bool IsIpv6Address(std::string_view text) {
  if (text.size() >= 2 && text.front() == '[' && text.back() == ']') {
    text = text.substr(1, text.size() - 2);
  }
  std::size_t colons = 0;
  for (char c : text) {
    if (c == ':') {
      ++colons;
    } else if (!IsHexDigit(c) && c != '.') {
      return false;
    }
  }
  return colons >= 2 && text.size() <= kMaxIpv6Length;
}

}  // namespace

// A dotted IPv4 address passes as a DNS name of digit labels, which the resolver reads as
// the address.
bool IsHostWord(std::string_view text) { return IsDnsName(text) || IsIpv6Address(text); }

bool IsIpv6Word(std::string_view text) { return text.find(':') != std::string_view::npos; }

bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") {
    return false;
  }
  for (char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || c == ':' || byte < 0x20 || byte == 0x7f) {
      return false;
    }
  }
  return true;
}

}  // namespace platform::ftp

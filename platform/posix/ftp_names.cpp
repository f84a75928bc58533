// Checks of the server word and of file names before they go into an FTP address.
#include "platform/posix/ftp_names.h"

#include <cstddef>

namespace platform::ftp {
namespace {

constexpr std::size_t kMaxHostLength = 253;

bool IsAsciiLetterOrDigit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// A host name or a dotted IPv4 address: letters, digits, '-', '_' and '.'.
bool IsNameOrIpv4(const std::string& word) {
  for (char c : word) {
    if (!IsAsciiLetterOrDigit(c) && c != '-' && c != '_' && c != '.') return false;
  }
  return word.front() != '-' && word.front() != '.';
}

// "[" hex digits, ':' and '.' (an embedded IPv4 tail) "]"; no zone index.
bool IsBracketedIpv6(const std::string& word) {
  if (word.size() < 4 || word.front() != '[' || word.back() != ']') return false;
  bool sawColon = false;
  for (std::size_t i = 1; i + 1 < word.size(); ++i) {
    const char c = word[i];
    if (c == ':') sawColon = true;
    else if (!IsHexDigit(c) && c != '.') return false;
  }
  return sawColon;
}

}  // namespace

bool IsHostWord(const std::string& server) {
  if (server.empty() || server.size() > kMaxHostLength) return false;
  if (server.front() == '[') return IsBracketedIpv6(server);
  return IsNameOrIpv4(server);
}

bool IsPlainFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (c == '/' || byte < 0x20 || byte == 0x7f) return false;
  }
  return true;
}

}  // namespace platform::ftp

// Reading a web folder's address: scheme, host, port and path, each checked.
#include "platform/web/web_address.h"

#include <cstddef>

#include "platform/ftp/ftp_words.h"

namespace platform::web {
namespace {

// Turns the text of a web folder's address into checked parts, and those parts back into one URL.
// Parsing settles the scheme first, since it sets the default port, then cuts the rest at the
// first slash into authority and path and checks each by its own rules. A text that fails at any
// step is refused whole, and the caller's address stays as it was. The helpers keep no state
// between calls.
constexpr std::string_view kHttp = "http://";
constexpr std::string_view kHttps = "https://";
// An address longer than this is no folder that a person wrote down.
constexpr std::size_t kMaxAddressLength = 2000;
constexpr int kMaxPort = 65535;

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The prefix must be given in lower case, because only the text is folded.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (Lower(text[i]) != prefix[i]) return false;
  }
  return true;
}

bool IsHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Characters that a path may hold as they are (RFC 3986's unreserved and sub-delims, ':'
// and '@'), '/' between segments; '%' only before two hexadecimal digits.
bool IsPathCharacter(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  switch (c) {
    case '-': case '.': case '_': case '~': case '!': case '$': case '&': case '\'':
    case '(': case ')': case '*': case '+': case ',': case ';': case '=': case ':':
    case '@': case '/':
      return true;
    default:
      return false;
  }
}

bool IsPath(std::string_view path) {
  for (std::size_t i = 0; i < path.size(); ++i) {
    if (path[i] == '%') {
      // An escape needs both digits inside the text, so a path ending in "%4" is refused before
      // anything past its end is read.
      if (i + 2 >= path.size() || !IsHex(path[i + 1]) || !IsHex(path[i + 2])) return false;
      i += 2;
    } else if (!IsPathCharacter(path[i])) {
      return false;
    }
  }
  // No segment that climbs out of the folder (or stands for it).
  std::size_t start = 0;
  // Start may equal the size: after the final slash of "/a/" it is 3, which yields an empty last
  // segment and ends the loop.
  while (start <= path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::string_view segment =
        path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (segment == ".." || segment == ".") return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

bool ReadPort(std::string_view digits, int& port) {
  // Five digits at most keep the value within 99999, so the sum cannot overflow an int before the
  // range check. Leading zeros pass: "00080" gives 80.
  if (digits.empty() || digits.size() > 5) return false;
  int value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value < 1 || value > kMaxPort) return false;
  port = value;
  return true;
}

// "host", "host:port", "[v6]" or "[v6]:port".
bool ReadAuthority(std::string_view authority, WebAddress& address) {
  std::string_view host = authority;
  std::string_view port;
  if (!authority.empty() && authority.front() == '[') {
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos) return false;
    // The brackets stay with the host, so "[::1]:8080" splits into "[::1]" and "8080", and
    // FolderUrl can append a port without ambiguity.
    host = authority.substr(0, close + 1);
    const std::string_view rest = authority.substr(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') return false;
      port = rest.substr(1);
      if (port.empty()) return false;
    }
    if (!ftp::IsIpv6Word(host) || !ftp::IsHostWord(host)) return false;
  } else {
    const std::size_t colon = authority.find(':');
    if (colon != std::string_view::npos) {
      host = authority.substr(0, colon);
      port = authority.substr(colon + 1);
      if (port.empty()) return false;
    }
    // An IPv6 address must come in brackets, as its own colons would be taken for the one before
    // the port.
    if (!ftp::IsHostWord(host) || ftp::IsIpv6Word(host)) return false;
  }
  // An empty port here means that none was written, since "host:" has already failed; the scheme's
  // default then stands.
  if (!port.empty() && !ReadPort(port, address.port)) return false;
  address.host = std::string(host);
  return true;
}

}  // namespace

bool NamesWebAddress(std::string_view word) {
  return StartsWithNoCase(word, kHttp) || StartsWithNoCase(word, kHttps);
}

bool ParseWebAddress(std::string_view text, WebAddress& address) {
  if (text.size() > kMaxAddressLength || !NamesWebAddress(text)) return false;
  WebAddress read;
  read.secure = StartsWithNoCase(text, kHttps);
  read.port = read.secure ? kHttpsPort : kHttpPort;
  text.remove_prefix(read.secure ? kHttps.size() : kHttp.size());
  const std::size_t slash = text.find('/');
  const std::string_view authority = text.substr(0, slash);
  std::string_view path = slash == std::string_view::npos ? "/" : text.substr(slash);
  // '@' would bring a user name in; '?' and '#' a query or fragment.
  if (authority.find('@') != std::string_view::npos || !ReadAuthority(authority, read)) {
    return false;
  }
  if (!IsPath(path)) return false;
  read.path = std::string(path);
  // The path holds at least "/", so back() has a character to read; "/games" becomes "/games/".
  if (read.path.back() != '/') read.path += '/';
  address = read;
  return true;
}

std::string FolderUrl(const WebAddress& address) {
  return std::string(address.secure ? "https://" : "http://") + address.host + ":" +
         std::to_string(address.port) + address.path;
}

}  // namespace platform::web

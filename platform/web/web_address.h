// The address of a folder on a web server, as a spectator's ServerInfo.dat names it:
// "https://example.org/gridiron/" (http:// or https://), the folder that holds games.txt
// and the logs of the games.
//
// Rules:
// - The scheme is http or https (in any case); the host a host name or an IP address
//   (an IPv6 one in brackets); an optional port of 1 to 65535; an optional path of plain
//   address characters and %XX escapes. No user name or password, query, fragment, blank,
//   control byte or ".." segment can ride along: such a text is no address.
// - The folder's path always ends with '/'; a file's address is the folder's followed by
//   the file's name, escaped.
#pragma once

#include <string>
#include <string_view>

namespace platform::web {

inline constexpr int kHttpPort = 80;
inline constexpr int kHttpsPort = 443;

struct WebAddress {
  bool secure = false;  // https
  std::string host;     // as written; an IPv6 address keeps its brackets
  int port = kHttpPort;
  std::string path = "/";  // begins and ends with '/'
  friend bool operator==(const WebAddress&, const WebAddress&) = default;
};

// True when the word begins with "http://" or "https://" (in any case): a web address
// was meant, whether or not the rest of it holds up.
bool NamesWebAddress(std::string_view word);

// Reads an address; false when the text is not one (see the rules above).
bool ParseWebAddress(std::string_view text, WebAddress& address);

// "https://host:port/path/", the port always written.
std::string FolderUrl(const WebAddress& address);

}  // namespace platform::web

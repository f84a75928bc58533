// Checks of the words that the FTP client passes on, the same on every platform: the
// server word from the configuration, and the file names of the requests.
#pragma once

#include <string_view>

namespace platform::ftp {

// A host name, an IPv4 address or an IPv6 address (bare or in brackets), and nothing
// else: no scheme, user, port, path, query or blank can ride along into an address.
bool IsHostWord(std::string_view text);

// True for an IPv6 address (the word holds a colon once it passed IsHostWord).
bool IsIpv6Word(std::string_view text);

// A plain file name in the login directory: not empty, not "." or "..", no '/' and no
// control byte (so it can neither leave the directory nor end an FTP command line early),
// and no '\' or ':' (which name another folder or drive on a server that runs Windows).
bool IsPlainFileName(std::string_view name);

}  // namespace platform::ftp

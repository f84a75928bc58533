// Checks of the words that the FTP client passes on: the server word from the
// configuration, and the file names of the requests.
#pragma once

#include <string_view>

namespace platform::win {

// A DNS name, an IPv4 address or an IPv6 address, and nothing else: no scheme, user,
// port, path or blank can ride along.
bool IsHostName(std::string_view text);

// A plain file name in the current directory: not empty, not "." or "..", no path
// separator, wildcard or other character that Windows file names cannot hold, and no
// control byte (which could end an FTP command line early).
bool IsPlainFileName(std::string_view name);

}  // namespace platform::win

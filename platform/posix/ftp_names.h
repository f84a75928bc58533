// Checks of the words that go into an FTP address: the server word must be a host and
// nothing else, a file name must be a plain name in the login directory.
#pragma once

#include <string>

namespace platform::ftp {

// True for a host name ("ftp.example.net", "localhost"), an IPv4 address, or an IPv6
// address in brackets ("[::1]"). Anything that could carry a scheme, user, port, path,
// query or fragment into the address is refused.
bool IsHostWord(const std::string& server);

// True for a plain file name: not empty, not "." or "..", no '/' and no control bytes
// (so it can neither leave the directory nor end an FTP command line early).
bool IsPlainFileName(const std::string& name);

}  // namespace platform::ftp

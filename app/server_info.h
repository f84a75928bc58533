// The FTP account of the run, as "ServerInfo.dat" gives it: server, user name and password.
//
// The file holds three words separated by any whitespace (spaces, tabs, line ends of
// either convention); everything after the third word is ignored, and a missing file or
// word leaves its values empty. Reading stops after the third word, so a large file is
// never read whole.
#pragma once

#include <istream>
#include <string>

#include "net/working_files.h"

// The three values of the account; empty when the file does not give them.
struct ServerInfo {
  std::string server;
  std::string user;
  std::string password;
};

// Reads up to three words from the stream. Never throws.
ServerInfo ReadServerInfo(std::istream& in);

// Reads the named file in the current directory; a missing or unreadable file gives three
// empty values. Never throws.
ServerInfo ReadServerInfoFile(const std::string& fileName = files::kServerInfo);

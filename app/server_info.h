// The FTP account of the run, as "ServerInfo.dat" gives it: server, user name and password.
//
// The file holds three words separated by any whitespace (spaces, tabs, line ends of
// either convention); everything after the third word is ignored, and a missing file or
// word leaves its values empty. A UTF-8 byte order mark at the start of the file (Windows
// editors write one) is not part of the first word. Reading stops after the third word, so
// a large file is never read whole.
#pragma once

#include <istream>
#include <string>

#include "net/working_files.h"

// The three values of the account; empty when the file does not give them. `file` tells
// whether the file could be read at all, and `fileError` why not when it could not.
struct ServerInfo {
  enum class File { kRead, kMissing, kFolder, kUnreadable };

  std::string server;
  std::string user;
  std::string password;
  File file = File::kRead;
  std::string fileError;
};

// Reads up to three words from the stream. Never throws.
ServerInfo ReadServerInfo(std::istream& in);

// Reads the named file in the current directory; a missing or unreadable file gives three
// empty values and says which in `file`. Never throws.
ServerInfo ReadServerInfoFile(const std::string& fileName = files::kServerInfo);

// One line for a person when the file could not be read ("" when it was), such as
// "ServerInfo.dat was not found in this folder.".
std::string ServerInfoFileProblem(const ServerInfo& info);

// The FTP account of the run, as "ServerInfo.dat" gives it: server, user name and password,
// and the settings that follow them (app/server_settings.h).
//
// The file holds three words separated by any whitespace (spaces, tabs, line ends of
// either convention); a missing file or word leaves its values empty. After the third word,
// words of the form name=value are settings and other words are ignored. A UTF-8 byte
// order mark at the start of the file (Windows editors write one) is not part of the first
// word. Reading stops after a few dozen words or at the first problem with a setting, so a
// large file is never read whole.
#pragma once

#include <istream>
#include <string>

#include "app/server_settings.h"
#include "net/working_files.h"
#include "platform/ftp/ftp_folder.h"

// The three values of the account; empty when the file does not give them. `file` tells
// whether the file could be read at all, and `fileError` why not when it could not.
struct ServerInfo {
  enum class File { kRead, kMissing, kFolder, kUnreadable };

  std::string server;
  std::string user;
  std::string password;
  File file = File::kRead;
  std::string fileError;
  ServerSettings settings;
  // The first problem with a setting, as one line for a person; "" when there is none.
  std::string settingsProblem;
};

// The account to log in with: the three words and the settings.
platform::FtpAccount AccountOf(const ServerInfo& info);

// Reads the three words and the settings after them from the stream. Never throws.
ServerInfo ReadServerInfo(std::istream& in);

// Reads the named file in the current directory; a missing or unreadable file gives three
// empty values and says which in `file`. Never throws.
ServerInfo ReadServerInfoFile(const std::string& fileName = files::kServerInfo);

// One line for a person when the file could not be read or a setting is wrong ("" when
// neither), such as "ServerInfo.dat was not found in this folder.". With such a problem,
// nothing is sent to the server.
std::string ServerInfoFileProblem(const ServerInfo& info);

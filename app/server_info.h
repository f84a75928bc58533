// The FTP account of the run, as "ServerInfo.dat" gives it: server, user name and password.
//
// The file holds three words separated by any whitespace (spaces, tabs, line ends of
// either convention); a missing file or word leaves its values empty. A UTF-8 byte order
// mark at the start of the file (Windows editors write one) is not part of the first word.
// The words after the third are kept as settings (name=value), up to kMaxSettings of them
// and kMaxSettingBytes each; reading stops there, so a large file is never read whole (a
// longer word is kept cut, and ends the reading).
#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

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
  std::vector<std::string> settings;  // the words after the third, as they stand
  File file = File::kRead;
  std::string fileError;
  // The FTP settings among them (app/server_settings.h), and the first problem with one,
  // as one line for a person ("" when there is none).
  ServerSettings ftpSettings;
  std::string settingsProblem;
};

// The account to log in with: the three words and the FTP settings.
platform::FtpAccount AccountOf(const ServerInfo& info);

// The settings kept after the three words; words beyond them are not read.
inline constexpr std::size_t kMaxSettings = 16;
inline constexpr std::size_t kMaxSettingBytes = 4096;

// Reads the three words and the settings after them from the stream. Never throws.
ServerInfo ReadServerInfo(std::istream& in);

// Reads the named file in the current directory; a missing or unreadable file gives three
// empty values and says which in `file`. Never throws.
ServerInfo ReadServerInfoFile(const std::string& fileName = files::kServerInfo);

// One line for a person when the file could not be read or an FTP setting is wrong (""
// when neither), such as "ServerInfo.dat was not found in this folder.". With such a
// problem, nothing is sent to the server.
std::string ServerInfoFileProblem(const ServerInfo& info);

// The settings that follow the three words of "ServerInfo.dat": words of the form
// name=value (port=2121 tls=required ca=authority.pem mode=passive). Older copies of the
// program read three words and stop, so they ignore these.
//
// Rules:
// - Each setting is one entry of a table (server_settings.cpp): its name and the function
//   that takes its value. A name may be reserved for a part of the program that reads its
//   value itself: the value is kept as it is, in `reserved`.
// - An unknown name, a bad value or a setting given twice is a problem, told in one line
//   for a person that names the setting; the values of a file with a problem are not used
//   (nothing is sent to the server).
// - Words without '=' after the three words are ignored, as they always were.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/ftp/ftp_folder.h"

struct ServerSettings {
  int port = platform::kFtpPort;
  platform::TlsUse tls = platform::TlsUse::kTry;
  std::string caFile;
  platform::DataMode mode = platform::DataMode::kAuto;
  // Settings of reserved names, by name, with their values as the file gave them.
  std::vector<std::pair<std::string, std::string>> reserved;
  // The names given so far, so that a second one is seen.
  std::vector<std::string> given;
};

// True for a word of the form name=value (an empty value included).
bool IsSettingWord(const std::string& word);

// Takes one name=value word into `settings`: "" when it was taken, else the problem, such
// as "ServerInfo.dat: port=0 is not a port (1 to 65535).". Never throws.
std::string ApplySetting(const std::string& word, ServerSettings& settings);

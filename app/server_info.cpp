// Reading the FTP account from "ServerInfo.dat": three whitespace-separated words, and the
// settings after them.
#include "app/server_info.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

// The UTF-8 byte order mark.
constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";

// Reads the next word into `word`; false (and `word` left empty) at the end of input.
bool ReadWord(std::istream& in, std::string& word) {
  word.clear();
  return static_cast<bool>(in >> word);
}

// The first word without a byte order mark in front of it. A mark that stands alone (the
// file starts with the mark and a line end) is no word: the next one is read.
bool ReadFirstWord(std::istream& in, std::string& word) {
  if (!ReadWord(in, word)) return false;
  if (word.rfind(kByteOrderMark, 0) != 0) return true;
  word.erase(0, std::strlen(kByteOrderMark));
  return !word.empty() || ReadWord(in, word);
}

// Reads the next word of at most kMaxSettingBytes; false at the end of input, and after a
// longer word (kept cut), so that nothing beyond it is read.
bool ReadSetting(std::istream& in, std::string& word) {
  word.clear();
  if (!(in >> std::ws)) return false;
  std::istream::int_type c = in.peek();
  while (c != std::istream::traits_type::eof() && !std::isspace(static_cast<unsigned char>(c))) {
    if (word.size() == kMaxSettingBytes) return false;
    word += static_cast<char>(in.get());
    c = in.peek();
  }
  return !word.empty();
}

// The FTP settings of the words after the three, up to the first problem.
void ApplySettings(ServerInfo& info) {
  for (const std::string& word : info.settings) {
    if (!IsSettingWord(word)) continue;
    info.settingsProblem = ApplySetting(word, info.ftpSettings);
    if (!info.settingsProblem.empty()) return;
  }
}

ServerInfo WithFileState(ServerInfo::File file, std::string error = "") {
  ServerInfo info;
  info.file = file;
  info.fileError = std::move(error);
  return info;
}

}  // namespace

ServerInfo ReadServerInfo(std::istream& in) {
  ServerInfo info;
  try {
    // A word that cannot be read leaves itself and every later word empty.
    if (ReadFirstWord(in, info.server) && ReadWord(in, info.user) && ReadWord(in, info.password)) {
      std::string setting;
      bool more = true;
      while (more && info.settings.size() < kMaxSettings) {
        more = ReadSetting(in, setting);
        if (!setting.empty()) info.settings.push_back(setting);
      }
      ApplySettings(info);
    }
  } catch (...) {
    // Streams throw only when asked to or when memory runs out; either way the values
    // read so far stand and the rest stay empty.
  }
  return info;
}

ServerInfo ReadServerInfoFile(const std::string& fileName) {
  try {
    std::error_code error;
    const auto status = std::filesystem::status(fileName, error);
    if (status.type() == std::filesystem::file_type::not_found) {
      return WithFileState(ServerInfo::File::kMissing);
    }
    if (status.type() == std::filesystem::file_type::directory) {
      return WithFileState(ServerInfo::File::kFolder);
    }
    errno = 0;
    std::ifstream file(fileName);
    if (!file.is_open()) {
      return WithFileState(ServerInfo::File::kUnreadable, errno != 0 ? std::strerror(errno) : "");
    }
    return ReadServerInfo(file);
  } catch (...) {
    return WithFileState(ServerInfo::File::kUnreadable);
  }
}

platform::FtpAccount AccountOf(const ServerInfo& info) {
  platform::FtpAccount account(info.server, info.user, info.password, info.ftpSettings.port);
  account.tls = info.ftpSettings.tls;
  account.caFile = info.ftpSettings.caFile;
  account.mode = info.ftpSettings.mode;
  return account;
}

std::string ServerInfoFileProblem(const ServerInfo& info) {
  const std::string name = files::kServerInfo;
  switch (info.file) {
    case ServerInfo::File::kRead:
      return info.settingsProblem;
    case ServerInfo::File::kMissing:
      return name + " was not found in this folder.";
    case ServerInfo::File::kFolder:
      return name + " is a folder, not a file.";
    case ServerInfo::File::kUnreadable:
      return name + " could not be read" +
             (info.fileError.empty() ? "." : " (" + info.fileError + ").");
  }
  return "";
}

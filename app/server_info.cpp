// Reading the FTP account from "ServerInfo.dat": three whitespace-separated words, then
// the settings.
#include "app/server_info.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

// Words read after the three of the account, at most: room for every setting many times.
constexpr int kMostSettingWords = 64;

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

// The longest word read after the three of the account: a longer one is no setting, and
// reading stops there.
constexpr std::size_t kLongestSettingWord = 1024;

bool IsSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The next word of at most kLongestSettingWord bytes; false at the end of input or when the
// word is longer.
bool ReadShortWord(std::istream& in, std::string& word) {
  word.clear();
  int c = in.get();
  while (c != EOF && IsSpace(c)) c = in.get();
  while (c != EOF && !IsSpace(c)) {
    if (word.size() == kLongestSettingWord) return false;
    word.push_back(static_cast<char>(c));
    c = in.get();
  }
  return !word.empty();
}

// The settings after the three words, up to the first problem.
void ReadSettings(std::istream& in, ServerInfo& info) {
  std::string word;
  for (int count = 0; count < kMostSettingWords && ReadShortWord(in, word); ++count) {
    if (!IsSettingWord(word)) continue;
    info.settingsProblem = ApplySetting(word, info.settings);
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
    if (ReadFirstWord(in, info.server) && ReadWord(in, info.user) &&
        ReadWord(in, info.password)) {
      ReadSettings(in, info);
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
  platform::FtpAccount account;
  account.server = info.server;
  account.user = info.user;
  account.password = info.password;
  account.port = info.settings.port;
  account.tls = info.settings.tls;
  account.caFile = info.settings.caFile;
  account.mode = info.settings.mode;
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

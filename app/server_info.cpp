// Reading the FTP account from "ServerInfo.dat": three whitespace-separated words.
#include "app/server_info.h"

#include <fstream>

namespace {

// Reads the next word into `word`; false (and `word` left empty) at the end of input.
bool ReadWord(std::istream& in, std::string& word) {
  word.clear();
  return static_cast<bool>(in >> word);
}

}  // namespace

ServerInfo ReadServerInfo(std::istream& in) {
  ServerInfo info;
  try {
    // A word that cannot be read leaves itself and every later word empty.
    ReadWord(in, info.server) && ReadWord(in, info.user) && ReadWord(in, info.password);
  } catch (...) {
    // Streams throw only when asked to or when memory runs out; either way the values
    // read so far stand and the rest stay empty.
  }
  return info;
}

ServerInfo ReadServerInfoFile(const std::string& fileName) {
  try {
    std::ifstream file(fileName);
    if (!file.is_open()) {
      return ServerInfo{};
    }
    return ReadServerInfo(file);
  } catch (...) {
    return ServerInfo{};
  }
}

// The game session: connecting, the watched game number and the process-wide pointer.
#include "net/game_session.h"

// The link exists before any connection attempt, so it is there even when connecting fails.
bool GameSession::Connect(const std::string& server, const std::string& user,
                          const std::string& password, int port) {
  link = std::make_unique<FtpLink>(clocks.timeouts);
  connectResult_ = link->Open(server, user, password, port);
  return connectResult_.ok();
}

// The download's outcome is not returned: the caller redraws from whatever local copy exists.
void GameSession::DownloadFile(const std::string& name) {
  if (link) link->GetFile(name);
}

void GameSession::SetGameNumber(int number) {
  gameNumber = number;
  active = number > 0;
}

FtpLink& GameSession::Link() {
  static FtpLink unconnected;
  return link ? *link : unconnected;
}

GameSession*& TheSession() {
  static GameSession* session = nullptr;
  return session;
}

// The game session: its folder, connecting, and the watched game number.
#include "net/game_session.h"

#include <utility>

using platform::RemoteResult;
using platform::RemoteStatus;

GameSession::GameSession(ProgramClocks clocks)
    : clocks_(clocks),
      folder_(std::make_unique<platform::FtpFolder>(clocks.timeouts)),
      connectResult_(RemoteResult::Failure(RemoteStatus::kConnectionLost)) {}

GameSession::GameSession(std::unique_ptr<platform::RemoteFolder> folder)
    : folder_(std::move(folder)) {}

GameSession::~GameSession() = default;

// A new folder for the login, so that one login's connection never carries over.
bool GameSession::Connect(const platform::FtpAccount& account) {
  auto ftp = std::make_unique<platform::FtpFolder>(clocks_.timeouts);
  connectResult_ = ftp->Open(account);
  folder_ = std::move(ftp);
  return connectResult_.ok();
}

void GameSession::SetGameNumber(int number) {
  gameNumber_ = number;
  active_ = number > 0;
}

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
    : folder_(std::move(folder)), hasAccount_(true) {}

GameSession::~GameSession() = default;

// A new folder for the login, so that one login's connection never carries over.
bool GameSession::Connect(const platform::FtpAccount& account) {
  auto ftp = std::make_unique<platform::FtpFolder>(clocks_.timeouts);
  connectResult_ = ftp->Open(account);
  folder_ = std::move(ftp);
  hasAccount_ = connectResult_.ok();
  return connectResult_.ok();
}

// The web folder has the FTP folder's time-outs. Without an account it is the only folder.
// It is kept also when its first request failed: its server may come back.
bool GameSession::ConnectWeb(const platform::web::WebSource& source) {
  auto web = std::make_unique<platform::web::WebFolder>(
      platform::web::WebTimeouts{clocks_.timeouts.connectSeconds, clocks_.timeouts.replySeconds});
  webResult_ = web->Open(source);
  if (hasAccount_) {
    web_ = std::move(web);
  } else {
    folder_ = std::move(web);
    connectResult_ = webResult_;
  }
  return webResult_.ok();
}

void GameSession::SetGameNumber(int number) {
  gameNumber_ = number;
  active_ = number > 0;
}

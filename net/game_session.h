// The game session: the one object of the run that owns the server's folder and remembers
// the game number being watched. main creates it, connects it and hands it to the menu's
// actions; nothing else holds one.
//
// Rules: Connect is called once, before the folder is used for the game. A session is
// active exactly when the last SetGameNumber was given a number greater than 0. A host's
// session stays inactive (the host never sets a game number). The session keeps the result
// of its login, so that start-up can say why connecting failed. The games counter
// (directory/), the publishing of the host's log (host/) and the spectator's copy
// (spectator/) work on the session's folder.
//
// Spectators may read over the web instead (platform/web/web_folder.h): beside the FTP
// account (ConnectWeb after Connect; hosts still publish over FTP), or with a web address
// alone (ConnectWeb without Connect; then nobody can host from this session).
#pragma once

#include <memory>
#include <string>

#include "net/program_clocks.h"
#include "platform/ftp/ftp_folder.h"
#include "platform/remote_folder.h"
#include "platform/remote_result.h"
#include "platform/web/web_folder.h"

class GameSession {
 public:
  // A session on the FTP server, not logged in yet: until Connect succeeds, every
  // operation on its folder fails (kConnectionLost). The run's clocks say how long its
  // transport waits on a silent server and how often the loops above it act.
  explicit GameSession(ProgramClocks clocks = {});
  // A session on a folder of the caller's that is ready for use (the tests' in memory).
  explicit GameSession(std::unique_ptr<platform::RemoteFolder> folder);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Logs in to the FTP server of the account. True on success.
  [[nodiscard]] bool Connect(const platform::FtpAccount& account);
  // The result of the login that Connect made: success, or why it failed. A session that
  // has not connected yet has no connection (kConnectionLost); one on a folder of the
  // caller's is ready (success).
  const platform::RemoteResult& ConnectResult() const { return connectResult_; }

  // Opens the web folder that spectators read from now on; with no FTP account connected
  // it is the session's only folder. True when the server answered; WebResult tells why
  // not (the folder is used all the same: the caller decides whether to go on).
  [[nodiscard]] bool ConnectWeb(const platform::web::WebSource& source);
  const platform::RemoteResult& WebResult() const { return webResult_; }

  // Whether this session can host a game: it has the FTP account.
  bool CanHost() const { return hasAccount_; }

  void SetGameNumber(int number);
  bool IsActive() const { return active_; }
  int GameNumber() const { return gameNumber_; }

  // The folder that hosts publish to (the FTP account's; the web folder when there is none).
  platform::RemoteFolder& Folder() { return *folder_; }
  // The folder that spectators read: the web folder where there is one.
  platform::RemoteFolder& SpectatorFolder() { return web_ ? *web_ : *folder_; }
  // The run's clocks (a session on a folder of the caller's has the defaults).
  const ProgramClocks& Clocks() const { return clocks_; }

 private:
  ProgramClocks clocks_;
  std::unique_ptr<platform::RemoteFolder> folder_;
  std::unique_ptr<platform::RemoteFolder> web_;
  platform::RemoteResult connectResult_;
  platform::RemoteResult webResult_;
  bool hasAccount_ = false;
  bool active_ = false;
  int gameNumber_ = 0;
};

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
#pragma once

#include <memory>
#include <string>

#include "net/program_clocks.h"
#include "platform/ftp/ftp_folder.h"
#include "platform/remote_folder.h"
#include "platform/remote_result.h"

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

  void SetGameNumber(int number);
  bool IsActive() const { return active_; }
  int GameNumber() const { return gameNumber_; }

  platform::RemoteFolder& Folder() { return *folder_; }
  // The run's clocks (a session on a folder of the caller's has the defaults).
  const ProgramClocks& Clocks() const { return clocks_; }

 private:
  ProgramClocks clocks_;
  std::unique_ptr<platform::RemoteFolder> folder_;
  platform::RemoteResult connectResult_;
  bool active_ = false;
  int gameNumber_ = 0;
};

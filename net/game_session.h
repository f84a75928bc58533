// The game session: the one object of the run that owns the FTP link and remembers the
// game number being watched. main creates it and connects it; everything else reaches it
// through TheSession().
//
// Rules: Connect is called once, before any other operation. A session is active exactly
// when the last SetGameNumber was given a number greater than 0. A host's session stays
// inactive (the host never sets a game number). The session keeps the result of its login,
// so that start-up can say why connecting failed. The games counter (directory/) and the
// publishing of the host's log (host/) work on the session's link.
#pragma once

#include <memory>
#include <string>

#include "net/ftp_link.h"
#include "net/program_clocks.h"
#include "platform/ftp_result.h"

class GameSession {
 public:
  // Logs in to the server on port 21 (tests pass another port). True on success.
  bool Connect(const std::string& server, const std::string& user, const std::string& password,
               int port = platform::kFtpPort);
  // The result of the login that Connect made: success, or why it failed. A session that
  // has not connected yet has no connection (kConnectionLost).
  const platform::FtpResult& ConnectResult() const { return connectResult_; }

  void DownloadFile(const std::string& name);
  void SetGameNumber(int number);
  bool IsActive() const { return active; }

  // The session's link; before Connect, a link on which every transfer fails.
  FtpLink& Link();

  bool active = false;
  std::unique_ptr<FtpLink> link;
  int gameNumber = 0;
  // The run's clocks; the link that Connect makes waits by its time-outs.
  ProgramClocks clocks;

 private:
  platform::FtpResult connectResult_ =
      platform::FtpResult::Failure(platform::FtpStatus::kConnectionLost);
};

// The process-wide session pointer; null until main sets it.
GameSession*& TheSession();

// The games counter on the server, "games.txt": how many games are in progress.
//
// A host that starts a game raises the count by one and takes the new value as its game
// number; when it leaves, the count goes down again and the game's published log is
// deleted. Spectators only read the count. Every operation works on the local copy of the
// same name, downloaded and uploaded through the session's FTP link, and prints its
// messages on standard output, one line each.
//
// Rules:
// - A count outside 0..1000 is taken as damage: the next registration starts afresh at 1.
// - A new game never takes a number whose published log is still on the server.
// - The counter is changed with no lock: two hosts registering at the same moment can
//   read the same count.
#pragma once

#include "net/ftp_link.h"

class GameCounter {
 public:
  explicit GameCounter(FtpLink& link) : link_(link) {}

  // Raises the count and returns the new game's number (1 to 1001, or the first number
  // past it without a published log).
  int RegisterGame();

  // Lowers the count (deletes the counter when it was 1) and deletes the game's log.
  void UnregisterGame(int gameNumber);

  // Prints how many games are in progress and returns the count; 0 when the counter
  // cannot be downloaded.
  int CountGames();

 private:
  FtpLink& link_;
};

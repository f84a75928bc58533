// The files the program works with, by their fixed names.
//
// Every file lives in the current directory (locally) or in the login directory of the
// shared FTP account (on the server); names never carry a path. The host reads the
// football program's log and uploads a snapshot of it as the game's published log;
// spectators download the published log under the same name; the games counter has the
// same name on both sides.
#pragma once

#include <string>

namespace files {

// The FTP account: server, user name and password (read once at start-up, never written).
inline constexpr const char* kServerInfo = "ServerInfo.dat";
// The football program's play-by-play log (only read).
inline constexpr const char* kPlayLog = "play.log";
// The host's snapshot of the log, the file that is uploaded.
inline constexpr const char* kSnapshot = "play_copy.log";
// The one-line report of the host's last copy.
inline constexpr const char* kCopyReport = "dump.txt";
// The games counter, on the server and as the local working copy.
inline constexpr const char* kCounter = "games.txt";

// A game's published log: "play", the game number in decimal (a "-" when negative, no
// leading zeros), ".log". Game 7 publishes play7.log.
std::string PublishedLogName(int gameNumber);

}  // namespace files

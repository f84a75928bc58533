// One snapshot of the football program's log, uploaded as the game's published log.
#include <fstream>

#include "net/game_session.h"
#include "platform/files.h"

namespace {

constexpr const char* kPlayLog = "play.log";
constexpr const char* kSnapshot = "play_copy.log";
constexpr const char* kCopyReport = "dump.txt";

// The copy's one-line report replaces whatever "dump.txt" held.
void WriteCopyReport(const std::string& report) {
  std::ofstream out(kCopyReport, std::ios::out | std::ios::trunc);
  if (out) out << report << '\n';
}

}  // namespace

// Copies "play.log" to "play_copy.log" and uploads the copy, so that the football program
// may go on writing while the upload runs. The outcomes are not looked at: a failed copy
// uploads the earlier snapshot, and no snapshot at all means no upload.
void GameSession::PublishLog(int gameNumber) {
  std::string report;
  platform::CopyFileBytes(kPlayLog, kSnapshot, report);
  WriteCopyReport(report);
  if (link) link->PutFile(PublishedLogName(gameNumber), kSnapshot);
}

// One snapshot of the football program's log, uploaded as the game's published log.
#include <fstream>
#include <string>

#include "net/game_session.h"
#include "platform/files.h"

namespace {

constexpr const char* kPlayLog = "play.log";
constexpr const char* kSnapshot = "play_copy.log";
constexpr const char* kCopyReport = "dump.txt";
constexpr const char* kStagingSuffix = ".part";

// The copy's one-line report replaces whatever "dump.txt" held.
void WriteCopyReport(const std::string& report) {
  std::ofstream out(kCopyReport, std::ios::out | std::ios::trunc);
  if (out) out << report << '\n';
}

// An upload rewrites the server's file in place, so a spectator downloading meanwhile
// could get half of it. The snapshot therefore goes up under a staging name first and is
// then renamed over the published name in one step. A server that will not rename over
// an existing file gets the snapshot written in place instead. A staging upload that
// failed (a full disk, say) may have left part of the file behind: it is removed, so it
// neither takes the server's space nor stays there after the game.
void UploadSnapshot(FtpLink& link, const std::string& publishedName) {
  const std::string staging = publishedName + kStagingSuffix;
  if (link.PutFile(staging, kSnapshot) == 0) {
    link.RemoveFile(staging);
    return;
  }
  if (link.RenameFile(staging, publishedName) != 0) return;
  link.PutFile(publishedName, kSnapshot);
  link.RemoveFile(staging);
}

}  // namespace

// Copies "play.log" to "play_copy.log" and uploads the copy, so that the football program
// may go on writing while the upload runs. The outcomes are not looked at: a failed copy
// uploads the earlier snapshot, and no snapshot at all means no upload.
void GameSession::PublishLog(int gameNumber) {
  std::string report;
  platform::CopyFileBytes(kPlayLog, kSnapshot, report);
  WriteCopyReport(report);
  if (link) UploadSnapshot(*link, PublishedLogName(gameNumber));
}

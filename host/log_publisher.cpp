// One snapshot of the football program's log, uploaded as the game's published log.
#include "host/log_publisher.h"

#include <fstream>
#include <string>

#include "net/working_files.h"
#include "platform/files.h"

namespace {

constexpr const char* kStagingSuffix = ".part";

// The copy's one-line report replaces whatever "dump.txt" held.
void WriteCopyReport(const std::string& report) {
  std::ofstream out(files::kCopyReport, std::ios::out | std::ios::trunc);
  if (out) out << report << '\n';
}

// A staging upload that failed (a full disk, say) may have left part of the file behind:
// it is removed, so it neither takes the server's space nor stays there after the game.
platform::RemoteResult UploadSnapshot(FtpLink& link, const std::string& publishedName) {
  const std::string staging = publishedName + kStagingSuffix;
  const platform::RemoteResult staged = link.PutFile(staging, files::kSnapshot);
  if (!staged) {
    static_cast<void>(link.RemoveFile(staging));  // the next upload replaces what stays
    return staged;
  }
  const platform::RemoteResult renamed = link.RenameFile(staging, publishedName);
  if (renamed) return renamed;
  const platform::RemoteResult inPlace = link.PutFile(publishedName, files::kSnapshot);
  static_cast<void>(link.RemoveFile(staging));  // the next upload replaces what stays
  return inPlace;
}

}  // namespace

platform::RemoteResult PublishLog(FtpLink& link, int gameNumber) {
  std::string report;
  const bool copied = platform::CopyFileBytes(files::kPlayLog, files::kSnapshot, report);
  WriteCopyReport(report);
  if (!copied) return platform::RemoteResult::Failure(platform::RemoteStatus::kLocalFileError);
  return UploadSnapshot(link, files::PublishedLogName(gameNumber));
}

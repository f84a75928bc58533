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
platform::FtpResult UploadSnapshot(FtpLink& link, const std::string& publishedName) {
  const std::string staging = publishedName + kStagingSuffix;
  const platform::FtpResult staged = link.PutFile(staging, files::kSnapshot);
  if (!staged) {
    link.RemoveFile(staging);
    return staged;
  }
  const platform::FtpResult renamed = link.RenameFile(staging, publishedName);
  if (renamed) return renamed;
  const platform::FtpResult inPlace = link.PutFile(publishedName, files::kSnapshot);
  link.RemoveFile(staging);
  return inPlace;
}

}  // namespace

platform::FtpResult PublishLog(FtpLink& link, int gameNumber) {
  std::string report;
  const bool copied = platform::CopyFileBytes(files::kPlayLog, files::kSnapshot, report);
  WriteCopyReport(report);
  if (!copied) return platform::FtpResult::Failure(platform::FtpStatus::kLocalFileError);
  return UploadSnapshot(link, files::PublishedLogName(gameNumber));
}

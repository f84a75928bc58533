// One snapshot of the football program's log, uploaded as the game's published log.
#include "host/log_publisher.h"

#include <fstream>
#include <string>

#include "net/working_files.h"
#include "platform/files.h"

namespace {

// The copy's one-line report replaces whatever "dump.txt" held.
void WriteCopyReport(const std::string& report) {
  std::ofstream out(files::kCopyReport, std::ios::out | std::ios::trunc);
  if (out) out << report << '\n';
}

}  // namespace

platform::RemoteResult PublishLog(platform::RemoteFolder& folder, int gameNumber) {
  std::string report;
  const bool copied = platform::CopyFileBytes(files::kPlayLog, files::kSnapshot, report);
  WriteCopyReport(report);
  if (!copied) return platform::RemoteResult::Failure(platform::RemoteStatus::kLocalFileError);
  // Whole at once: a spectator never downloads half a snapshot (the folder's Write).
  return folder.Write(files::kSnapshot, files::PublishedLogName(gameNumber));
}

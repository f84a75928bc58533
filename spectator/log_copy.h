// The spectator's local copy of a game's published log, brought up to date at each
// refresh with as few bytes as the log's change allows (refresh_plan.h): the server is
// asked for the log's size and time; nothing moves when they are as before, only the
// appended bytes move when the log grew, and the whole log otherwise.
//
// Rules:
// - The local copy is whole at every moment: an appended copy is built under a staging
//   name beside it and renamed over it only once its overlap with the old copy checked
//   out; a whole download replaces it only when complete (the folder's rule). A failed
//   refresh leaves the old copy as it was, and no staging file behind.
// - After every successful refresh the local copy is byte for byte the log that the server
//   held at the download.
// - The copy belongs to one watching: a new LogCopy never extends a file it did not make.
#pragma once

#include <cstdint>
#include <string>

#include "platform/remote_folder.h"
#include "platform/remote_result.h"
#include "spectator/refresh_plan.h"

namespace spectator {

// How one refresh went.
struct CopyRefresh {
  // Success, or why the log could not be asked about or downloaded (kNoSuchFile: the
  // server holds no such log).
  platform::RemoteResult result;
  // The log's size and time on the server as asked at this refresh (unknown on failure).
  FileStamp server;
  // The local copy's size before and after (kUnknownValue where there was none).
  std::int64_t sizeBefore = kUnknownValue;
  std::int64_t sizeAfter = kUnknownValue;
  // The new copy begins with the old one: it only grew, or nothing changed. False for a
  // whole download, which may hold another log altogether, and for a failed refresh.
  bool appended = false;
  // Bytes of the log that came over the data connection (for measuring).
  std::int64_t bytesDownloaded = 0;
};

class LogCopy {
 public:
  LogCopy(platform::RemoteFolder& folder, std::string name);

  CopyRefresh Refresh();

  const std::string& Name() const { return name_; }

 private:
  CopyRefresh Download(const RefreshPlan& plan, const FileStamp& server);
  platform::RemoteResult Append(std::int64_t offset, bool& wholeInstead);
  platform::RemoteResult DownloadWhole();

  platform::RemoteFolder& folder_;
  std::string name_;
  std::string stagingName_;
  MadeCopy made_;
};

}  // namespace spectator

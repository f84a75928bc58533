// The spectator's local copy of a game's published log, brought up to date at each
// refresh with as few bytes as the log's change allows (refresh_plan.h): the server is
// asked for the log's size and time; nothing moves when they are as before, only the
// appended bytes move when the log grew, and the whole log otherwise.
//
// Rules:
// - The local copy is whole, or this watching can tell that it is not. A whole download
//   replaces it only when complete (the folder's rule). A grown log's bytes from a little
//   before the copy's end come into memory; only once the bytes over the copy's tail are
//   found unchanged are the new ones written, at the copy's end, in place: the bytes
//   already there are never written again.
// - The copy's size and write time are recorded after every refresh. A copy that does not
//   match them at the next refresh (changed by someone else, or left torn by an append that
//   failed and could not be undone) is downloaded whole.
// - The copy belongs to one watching: a new LogCopy never extends a file it did not make.
//   So a copy left by an earlier run, also one that a crash tore in the middle of an
//   append, is replaced by a whole download at the first refresh.
// - A failed refresh loses nothing: the copy stays as it was (an append that failed part
//   way is cut back to the copy's old end), and no other file is left behind.
// - After every successful refresh the local copy is byte for byte the log that the server
//   held at the download.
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
  MadeCopy made_;
};

}  // namespace spectator

// The folder on the server where games are published, as the game sees it: the counter and
// the logs that hosts write and spectators read, by plain name. This is the seam between
// the game and the transport: the game logic (directory/, host/, spectator/) asks only
// this, FTP over libcurl is one implementation (platform/ftp/ftp_folder.h), and the tests
// have one in memory with faults on demand (tests/support/memory_folder.h).
//
// Rules:
// - Names are plain file names of the one folder, on the server and in the current local
//   directory; a name that is not one gives kBadName before anything is asked.
// - Every operation returns a RemoteResult (platform/remote_result.h): success, or why not.
//   An operation that failed changed nothing at the local end: a local file is replaced
//   only by a complete download, and no staging file is left behind.
// - A folder is used by one thread at a time; Cancel may be called from any other thread,
//   so that a transfer can run beside the loop that reads keys and draws
//   (net/transfer_runner.h).
// - Nothing is ever printed; no password is ever logged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/remote_file.h"
#include "platform/remote_result.h"

namespace platform {

class RemoteFolder {
 public:
  virtual ~RemoteFolder() = default;

  // The size and modification time of a file, without a transfer. `info` is all unknown
  // unless the result is success. kNoSuchFile when the folder holds no file of that name.
  virtual RemoteResult Stat(const std::string& name, RemoteFileInfo& info) = 0;

  // The files of the folder (platform/remote_file.h says what an entry tells), in the
  // server's order; an empty folder is success with no entries.
  virtual RemoteResult List(RemoteListing& entries) = 0;

  // The bytes of a file from `offset` to its end, into memory. When more than `limit`
  // bytes follow the offset, only the last `limit` are kept, so `bytes` always ends where
  // the file ended. From offset 0 the whole file; an offset equal to its size gives no
  // bytes. kRangeRefused when the offset lies past the end or the server gives no part of a
  // file. `bytes` is empty unless the result is success.
  virtual RemoteResult ReadFrom(const std::string& name, std::int64_t offset, std::string& bytes,
                                std::size_t limit) = 0;

  // The whole file into the local file `localName`, which is replaced only once all of it
  // came: a failed download leaves the local file as it was.
  virtual RemoteResult ReadWhole(const std::string& name, const std::string& localName) = 0;

  // Replaces the file `name` (or makes it) with the bytes of the local file `localName`,
  // whole at once where the server can do that, so that a reader never meets half of it.
  // kLocalFileError, without a request, when the local file is missing, unreadable or no
  // regular file.
  virtual RemoteResult Write(const std::string& localName, const std::string& name) = 0;

  // Deletes a file. kNoSuchFile when the folder holds none of that name.
  virtual RemoteResult Delete(const std::string& name) = 0;

  // Renames a file, replacing `to` where the server allows it. Of two clients renaming the
  // same name away, one succeeds and the other finds it gone (kNoSuchFile).
  virtual RemoteResult Rename(const std::string& from, const std::string& to) = 0;

  // Tells the folder that no operation follows soon (a spectator between two refreshes):
  // it gives up what it holds on the server, such as a connection, so that a server that
  // caps its connections can serve more users. The next operation works as ever.
  virtual void Rest() {}

  // Makes the operation under way (on another thread) end soon, and every later one end at
  // once, with kCancelled, until ClearCancel. What a cancelled operation leaves is what a
  // failed one leaves. Safe to call from any thread, also while no operation runs.
  virtual void Cancel() = 0;
  // Lets operations run again after a Cancel. Called by the thread that uses the folder.
  virtual void ClearCancel() = 0;
};

}  // namespace platform

// The FTP link of the game session: binary transfers by plain name between the current
// directory and the login directory of the shared account, of whole files or of a file's
// bytes past an offset, and questions about the remote files.
//
// Every operation returns a platform::FtpResult: success, or why not. Every transfer,
// delete and rename stores its result in lastResult; PutFile with a missing local file
// returns kLocalFileError at once without contacting the server and leaves lastResult as
// it was. RemoteFileExists, StatFile and ListFiles are questions, not transfers: they leave
// lastResult alone. The ranged downloads (GetTail, GetFileFrom) are transfers and store
// their results.
//
// The questions and ranged downloads write nothing to the server: sizes and times are
// asked over the control connection, a listing reads the folder's names, and a ranged
// download reads only the bytes past an offset.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/ftp_result.h"
#include "platform/ftp_transport.h"

class FtpLink {
 public:
  explicit FtpLink(platform::FtpTimeouts timeouts = {}) : connection_(timeouts) {}

  platform::FtpResult lastResult;

  // The login's result.
  platform::FtpResult Open(const std::string& server, const std::string& user,
                           const std::string& password, int port);
  bool IsOpen() const { return open_; }

  platform::FtpResult GetFile(const std::string& name);
  platform::FtpResult PutFile(const std::string& remoteName, const std::string& localName);
  platform::FtpResult RemoveFile(const std::string& name);
  // Publishing helpers: rename on the server, and whether the server holds a name.
  platform::FtpResult RenameFile(const std::string& from, const std::string& to);
  bool RemoteFileExists(const std::string& name);

  // The size and modification time of a remote file (seconds since 1970, UTC; -1 when the
  // server gives none), without a transfer. kNoSuchFile when the server holds no such file.
  platform::FtpResult StatFile(const std::string& name, platform::RemoteFileInfo& info);
  // The files of the login folder, with size and time where the listing shows them
  // (platform/remote_file.h says at what resolution); StatFile gives the exact ones.
  platform::FtpResult ListFiles(platform::RemoteListing& entries);

  // The end of a remote file: its bytes from `offset` on, at most the last `limit` of them
  // (a few KiB of a log's tail for a list of games). kRangeRefused when the offset lies past
  // the end or the server takes no REST (offset 0 needs none), kNotAvailable where the
  // client cannot download from an offset; a whole GetFile is the way on then.
  platform::FtpResult GetTail(const std::string& name, std::int64_t offset, std::string& bytes,
                              std::size_t limit);
  // Brings the local copy `name` up to date by the remote file's bytes from `offset` on,
  // into `stagingName`: the local copy's first `offset` bytes, then the downloaded ones.
  // The local copy is never written. The caller compares what came over its old tail and
  // renames the staging file over the local copy itself; on failure no staging file is
  // left. Failures as GetTail, and kLocalFileError when the local copy is shorter than the
  // offset.
  platform::FtpResult GetFileFrom(const std::string& name, std::int64_t offset,
                                  const std::string& stagingName);

 private:
  platform::FtpTransport connection_;
  bool open_ = false;
};

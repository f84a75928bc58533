// The game session's FTP link: the transport's results, recorded in lastResult.
#include "net/ftp_link.h"

#include "platform/files.h"

using platform::RemoteResult;

RemoteResult FtpLink::Open(const std::string& server, const std::string& user,
                           const std::string& password, int port) {
  const RemoteResult login = connection_.Open(server, user, password, port);
  // Nothing but a login sets this flag, so IsOpen tells how the last one ended, not whether the
  // connection still stands. lastResult stays as it was.
  open_ = login.ok();
  return login;
}

RemoteResult FtpLink::GetFile(const std::string& name) {
  lastResult = connection_.Get(name, name);
  return lastResult;
}

// A missing local file is answered at once: no upload, lastResult as it was.
RemoteResult FtpLink::PutFile(const std::string& remoteName, const std::string& localName) {
  if (!platform::PathExists(localName)) {
    return RemoteResult::Failure(platform::RemoteStatus::kLocalFileError);
  }
  // The transport takes the local name first, the reverse of this method's parameters.
  lastResult = connection_.Put(localName, remoteName);
  return lastResult;
}

RemoteResult FtpLink::RemoveFile(const std::string& name) {
  lastResult = connection_.Remove(name);
  return lastResult;
}

RemoteResult FtpLink::RenameFile(const std::string& from, const std::string& to) {
  lastResult = connection_.Rename(from, to);
  return lastResult;
}

// Any failure of the query, not just a missing file, comes back as false, so false alone does not
// prove that the name is free.
bool FtpLink::RemoteFileExists(const std::string& name) { return connection_.Exists(name).ok(); }

RemoteResult FtpLink::StatFile(const std::string& name, platform::RemoteFileInfo& info) {
  return connection_.Stat(name, info);
}

RemoteResult FtpLink::ListFiles(platform::RemoteListing& entries) {
  return connection_.List(entries);
}

RemoteResult FtpLink::GetTail(const std::string& name, std::int64_t offset, std::string& bytes,
                              std::size_t limit) {
  lastResult = connection_.GetFrom(name, offset, bytes, limit);
  return lastResult;
}

RemoteResult FtpLink::GetFileFrom(const std::string& name, std::int64_t offset,
                                  const std::string& stagingName) {
  // The name goes in twice, as the remote file and as the local copy: with offset 100, bytes 0 to
  // 99 come from that copy and the rest from the server.
  lastResult = connection_.GetFromInto(name, offset, name, stagingName);
  return lastResult;
}

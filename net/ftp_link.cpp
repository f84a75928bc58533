// The game session's FTP link: the transport's results, recorded in lastResult.
#include "net/ftp_link.h"

#include "platform/files.h"

bool FtpLink::Open(const std::string& server, const std::string& user,
                   const std::string& password, int port) {
  open_ = connection_.Open(server, user, password, port);
  return open_;
}

int FtpLink::GetFile(const std::string& name) {
  lastResult = connection_.Get(name, name);
  return lastResult;
}

// A missing local file is answered at once: no upload, lastResult as it was.
int FtpLink::PutFile(const std::string& remoteName, const std::string& localName) {
  if (!platform::PathExists(localName)) return 0;
  lastResult = connection_.Put(localName, remoteName);
  return lastResult;
}

int FtpLink::RemoveFile(const std::string& name) {
  lastResult = connection_.Remove(name);
  return lastResult;
}

int FtpLink::RenameFile(const std::string& from, const std::string& to) {
  lastResult = connection_.Rename(from, to);
  return lastResult;
}

// A question, not a transfer: lastResult stays as it was.
bool FtpLink::RemoteFileExists(const std::string& name) { return connection_.Exists(name) != 0; }

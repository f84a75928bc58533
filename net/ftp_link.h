// The FTP link of the game session: whole-file binary transfers by plain name between the
// current directory and the login directory of the shared account.
//
// Every transfer and delete stores its result in lastResult (nonzero = success); PutFile
// with a missing local file returns 0 at once without contacting the server and leaves
// lastResult as it was.
#pragma once

#include <string>

#include "platform/ftp_transport.h"

class FtpLink {
 public:
  int lastResult = 0;

  bool Open(const std::string& server, const std::string& user, const std::string& password,
            int port);
  bool IsOpen() const { return open_; }

  int GetFile(const std::string& name);
  int PutFile(const std::string& remoteName, const std::string& localName);
  int RemoveFile(const std::string& name);
  // Publishing helpers: rename on the server, and whether the server holds a name.
  int RenameFile(const std::string& from, const std::string& to);
  bool RemoteFileExists(const std::string& name);

 private:
  platform::FtpTransport connection_;
  bool open_ = false;
};

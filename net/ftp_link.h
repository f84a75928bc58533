// The FTP link of the game session: whole-file binary transfers by plain name between the
// current directory and the login directory of the shared account.
//
// Every operation returns a platform::FtpResult: success, or why not. Every transfer,
// delete and rename stores its result in lastResult; PutFile with a missing local file
// returns kLocalFileError at once without contacting the server and leaves lastResult as
// it was. RemoteFileExists is a question, not a transfer: it leaves lastResult alone.
#pragma once

#include <string>

#include "platform/ftp_result.h"
#include "platform/ftp_transport.h"

class FtpLink {
 public:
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

 private:
  platform::FtpTransport connection_;
  bool open_ = false;
};

// The folder's listing asked with STAT on the control connection: the server answers with
// the lines of a long listing inside its reply, so no data connection is opened (some TLS
// libraries cannot end a listing's protected data connection cleanly), and a refresh costs
// one connection less.
#pragma once

#include <string>
#include <string_view>

#include "platform/ftp/ftp_requests.h"
#include "platform/remote_file.h"

namespace platform::ftp {

// The regular files of a STAT reply: the lines after the reply's first line ("213-..."),
// each of the form "-rw-r--r-- 1 owner group 100 Jan  3 01:16 name" (with or without a
// leading space, with or without the group). `answered` is false when the server's reply
// held no listing at all (a single line): STAT cannot list there.
RemoteListing FilesOfStatReply(std::string_view replies, bool& answered);

// A body-less request on the folder that sends "STAT ." after the login and keeps the
// server's reply lines; the listing is read from them once the request succeeds.
class StatListingRequest : public BodylessRequest {
 public:
  StatListingRequest(std::string url, RemoteListing& entries, bool& answered);

  bool Prepare(CURL* handle) override;
  std::string* ReplyLines() override { return &lines_; }
  RemoteResult Finish(const RemoteResult& transfer) override;

 private:
  std::string lines_;
  RemoteListing& entries_;
  bool& answered_;
};

}  // namespace platform::ftp

// The question for a remote file's size and modification time: a body-less request on the
// file's address that asks MDTM and SIZE, and nothing else.
#pragma once

#include <string>

#include "platform/ftp/ftp_requests.h"
#include "platform/remote_file.h"

namespace platform::ftp {

// Succeeds when the server holds the file; then `info` has its size, and its time when
// it was asked and the server answered MDTM. On failure `info` is all unknown.
class StatRequest : public BodylessRequest {
 public:
  enum class Asks { kSizeAndTime, kSizeOnly };
  StatRequest(std::string url, RemoteFileInfo& info, Asks asks = Asks::kSizeAndTime);

  bool Prepare(CURL* handle) override;
  RemoteResult Finish(const RemoteResult& transfer) override;

 private:
  CURL* handle_ = nullptr;
  RemoteFileInfo& info_;
  Asks asks_;
};

}  // namespace platform::ftp

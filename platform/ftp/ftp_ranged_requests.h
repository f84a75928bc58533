// Downloads that start at an offset (REST before RETR) or that read a listing: into memory
// with a bound.
#pragma once

#include <cstddef>
#include <string>

#include "platform/ftp/curl_session.h"

namespace platform::ftp {

// Where the bytes of a download into memory go, and how many of them are kept.
struct MemorySink {
  std::string bytes;
  std::size_t limit = 0;
  bool keepLast = true;  // beyond the limit: drop the oldest bytes, or else fail the transfer
  std::size_t total = 0;
};

// The bytes of one address from an offset on, into memory. Success means the transfer
// completed; `bytes` then holds what came (at most `limit`; see MemorySink). A listing is
// the same request with the names-only flag on the folder's address.
class MemoryDownloadRequest : public Request {
 public:
  // kFileOfKnownSize: a file whose size was just told, on data connections in the clear.
  // libcurl asks no SIZE of its own: the offset goes to the server as REST before RETR,
  // and the bytes are read to the data connection's end (the server's 226 confirms them).
  enum class Kind { kFile, kFileOfKnownSize, kNameListing };
  MemoryDownloadRequest(std::string url, Kind kind, curl_off_t offset, MemorySink& sink);
  ~MemoryDownloadRequest() override;
  MemoryDownloadRequest(const MemoryDownloadRequest&) = delete;
  MemoryDownloadRequest& operator=(const MemoryDownloadRequest&) = delete;

  bool Prepare(CURL* handle) override;
  RemoteResult Finish(const RemoteResult& transfer) override;
  // The server refused the REST of a file of known size.
  bool RangeRefusedBy(CURLcode code) const override;

 private:
  bool PrepareOffset(CURL* handle);

  std::string url_;
  Kind kind_;
  curl_off_t offset_;
  MemorySink& sink_;
  curl_slist* restart_ = nullptr;  // "REST offset", kept alive until the request is gone
};

}  // namespace platform::ftp

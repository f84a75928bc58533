// Downloads that start at an offset (REST before RETR) or that read a listing: into memory
// with a bound, or into a staging file that begins with a local file's first bytes.
#pragma once

#include <cstddef>
#include <cstdio>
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
  enum class Kind { kFile, kNameListing };
  MemoryDownloadRequest(std::string url, Kind kind, curl_off_t offset, MemorySink& sink);

  bool Prepare(CURL* handle) override;
  RemoteResult Finish(const RemoteResult& transfer) override;

 private:
  std::string url_;
  Kind kind_;
  curl_off_t offset_;
  MemorySink& sink_;
};

// Makes `stagingName` hold the first `offset` bytes of the local file `localName`, and
// nothing else; false (and no staging file) when the local file is shorter or a write fails.
bool WriteStagingHead(const std::string& localName, curl_off_t offset,
                      const std::string& stagingName);

// The remote bytes from `offset` on, appended to the first `offset` bytes of a local file,
// in a staging file. The local file is only read; the staging file is replaced when it
// exists, and removed again when the request fails.
class StagedDownloadRequest : public Request {
 public:
  StagedDownloadRequest(std::string url, curl_off_t offset, std::string localName,
                        std::string stagingName);
  ~StagedDownloadRequest() override;
  StagedDownloadRequest(const StagedDownloadRequest&) = delete;
  StagedDownloadRequest& operator=(const StagedDownloadRequest&) = delete;

  bool Prepare(CURL* handle) override;
  RemoteResult Finish(const RemoteResult& transfer) override;

 private:
  bool WriteLocalHead();
  void DropStagingFile();

  std::string url_;
  curl_off_t offset_;
  std::string localName_;
  std::string stagingName_;
  std::FILE* staging_ = nullptr;
};

}  // namespace platform::ftp

// Downloads from an offset into memory or into a staging file, and names-only listings.
#include "platform/ftp/ftp_ranged_requests.h"

#include <cstdint>
#include <utility>

#include "platform/file_access.h"

namespace platform::ftp {
namespace {

constexpr std::size_t kCopyChunk = 64 * 1024;

// Appends what came; beyond the limit either drops the oldest bytes (now and then, so that
// the dropping costs no more than the appending) or fails the transfer.
size_t WriteToMemory(char* data, size_t size, size_t count, void* target) {
  auto* sink = static_cast<MemorySink*>(target);
  const size_t length = size * count;
  sink->total += length;
  if (!sink->keepLast && sink->total > sink->limit) return 0;  // libcurl ends the transfer
  sink->bytes.append(data, length);
  if (sink->bytes.size() > 2 * sink->limit + kCopyChunk) {
    sink->bytes.erase(0, sink->bytes.size() - sink->limit);
  }
  return length;
}

size_t WriteToFile(char* data, size_t size, size_t count, void* target) {
  return std::fwrite(data, 1, size * count, static_cast<std::FILE*>(target));
}

// Copies the first `count` bytes of the regular file `from` to `to`; false when it is
// missing, not a regular file, shorter, or a read or write fails.
bool CopyHead(const std::string& from, curl_off_t count, std::FILE* to) {
  std::int64_t size = 0;
  std::FILE* source = platform::OpenRegularFile(from, size);
  if (!source) return false;
  bool ok = size >= count;
  char buffer[kCopyChunk];
  curl_off_t left = count;
  while (ok && left > 0) {
    const size_t wanted =
        left < static_cast<curl_off_t>(sizeof buffer) ? static_cast<size_t>(left) : sizeof buffer;
    const size_t got = std::fread(buffer, 1, wanted, source);
    ok = got > 0 && std::fwrite(buffer, 1, got, to) == got;
    if (ok) left -= static_cast<curl_off_t>(got);
  }
  std::fclose(source);
  return ok;
}

}  // namespace

// ---- into memory

MemoryDownloadRequest::MemoryDownloadRequest(std::string url, Kind kind, curl_off_t offset,
                                             MemorySink& sink)
    : url_(std::move(url)), kind_(kind), offset_(offset), sink_(sink) {}

bool MemoryDownloadRequest::Prepare(CURL* handle) {
  sink_.bytes.clear();
  sink_.total = 0;
  return SetOption(handle, CURLOPT_URL, url_.c_str()) &&
         // REST offset before RETR; libcurl first compares the offset with the SIZE.
         SetOption(handle, CURLOPT_RESUME_FROM_LARGE, offset_) &&
         // NLST instead of LIST on a folder's address: plain names, one a line.
         SetOption(handle, CURLOPT_DIRLISTONLY, kind_ == Kind::kNameListing ? 1L : 0L) &&
         SetOption(handle, CURLOPT_WRITEFUNCTION, WriteToMemory) &&
         SetOption(handle, CURLOPT_WRITEDATA, static_cast<void*>(&sink_));
}

RemoteResult MemoryDownloadRequest::Finish(const RemoteResult& transfer) {
  if (!transfer.ok()) {
    sink_.bytes.clear();
    return transfer;
  }
  if (sink_.bytes.size() > sink_.limit) {
    sink_.bytes.erase(0, sink_.bytes.size() - sink_.limit);
  }
  return transfer;
}

// ---- into a staging file

bool WriteStagingHead(const std::string& localName, curl_off_t offset,
                      const std::string& stagingName) {
  std::remove(stagingName.c_str());
  std::FILE* staging = platform::CreateNewFile(stagingName);
  if (!staging) return false;
  const bool copied = CopyHead(localName, offset, staging);
  if (std::fclose(staging) == 0 && copied) return true;
  std::remove(stagingName.c_str());
  return false;
}

StagedDownloadRequest::StagedDownloadRequest(std::string url, curl_off_t offset,
                                             std::string localName, std::string stagingName)
    : url_(std::move(url)),
      offset_(offset),
      localName_(std::move(localName)),
      stagingName_(std::move(stagingName)) {}

StagedDownloadRequest::~StagedDownloadRequest() { DropStagingFile(); }

bool StagedDownloadRequest::Prepare(CURL* handle) {
  DropStagingFile();
  if (!WriteLocalHead()) {
    DropStagingFile();
    return false;
  }
  return SetOption(handle, CURLOPT_URL, url_.c_str()) &&
         // REST offset before RETR; libcurl first compares the offset with the SIZE.
         SetOption(handle, CURLOPT_RESUME_FROM_LARGE, offset_) &&
         SetOption(handle, CURLOPT_WRITEFUNCTION, WriteToFile) &&
         SetOption(handle, CURLOPT_WRITEDATA, static_cast<void*>(staging_));
}

// A new staging file (an old one, or a link of that name, is removed first), holding the
// local file's first bytes.
bool StagedDownloadRequest::WriteLocalHead() {
  std::remove(stagingName_.c_str());
  staging_ = platform::CreateNewFile(stagingName_);
  return staging_ && CopyHead(localName_, offset_, staging_);
}

// A staging file whose download completed but that cannot be closed is a local failure.
RemoteResult StagedDownloadRequest::Finish(const RemoteResult& transfer) {
  if (!staging_)
    return transfer.ok() ? RemoteResult::Failure(RemoteStatus::kLocalFileError) : transfer;
  const bool closed = std::fclose(staging_) == 0;
  staging_ = nullptr;
  if (transfer.ok() && closed) return transfer;
  std::remove(stagingName_.c_str());
  return transfer.ok() ? RemoteResult::Failure(RemoteStatus::kLocalFileError) : transfer;
}

void StagedDownloadRequest::DropStagingFile() {
  if (!staging_) return;
  std::fclose(staging_);
  staging_ = nullptr;
  std::remove(stagingName_.c_str());
}

}  // namespace platform::ftp

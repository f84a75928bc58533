// Downloads from an offset into memory, and names-only listings.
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

}  // namespace

// ---- into memory

MemoryDownloadRequest::MemoryDownloadRequest(std::string url, Kind kind, curl_off_t offset,
                                             MemorySink& sink)
    : url_(std::move(url)), kind_(kind), offset_(offset), sink_(sink) {}

MemoryDownloadRequest::~MemoryDownloadRequest() { curl_slist_free_all(restart_); }

bool MemoryDownloadRequest::Prepare(CURL* handle) {
  sink_.bytes.clear();
  sink_.total = 0;
  return SetOption(handle, CURLOPT_URL, url_.c_str()) && PrepareOffset(handle) &&
         // NLST instead of LIST on a folder's address: plain names, one a line.
         SetOption(handle, CURLOPT_DIRLISTONLY, kind_ == Kind::kNameListing ? 1L : 0L) &&
         SetOption(handle, CURLOPT_WRITEFUNCTION, WriteToMemory) &&
         SetOption(handle, CURLOPT_WRITEDATA, static_cast<void*>(&sink_));
}

bool MemoryDownloadRequest::PrepareOffset(CURL* handle) {
  if (kind_ != Kind::kFileOfKnownSize) {
    // REST offset before RETR; libcurl first compares the offset with the SIZE.
    return SetOption(handle, CURLOPT_RESUME_FROM_LARGE, offset_);
  }
  if (offset_ > 0 && !restart_) {
    restart_ = curl_slist_append(nullptr, ("REST " + std::to_string(offset_)).c_str());
    if (!restart_) return false;
  }
  // No SIZE before RETR: the size was just told, and the folder checked the offset
  // against it. The REST goes right before RETR.
  return SetOption(handle, CURLOPT_IGNORE_CONTENT_LENGTH, 1L) &&
         (!restart_ || SetOption(handle, CURLOPT_PREQUOTE, restart_));
}

bool MemoryDownloadRequest::RangeRefusedBy(CURLcode code) const {
  return restart_ && code == CURLE_QUOTE_ERROR;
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

}  // namespace platform::ftp

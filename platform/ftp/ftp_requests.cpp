// Body-less requests, downloads through a temporary file, uploads from a local file.
#include "platform/ftp/ftp_requests.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "platform/file_access.h"
#include "platform/files.h"

namespace platform::ftp {
namespace {

// Keeps the temporary name within the usual 255-byte limit of a file name.
constexpr std::size_t kMaxNameInPartName = 200;

size_t WriteToFile(char* data, size_t size, size_t count, void* target) {
  return std::fwrite(data, 1, size * count, static_cast<std::FILE*>(target));
}

// Gives libcurl at most the bytes the file held when it was opened; a file that has
// shrunk meanwhile, or a read error, aborts the upload.
size_t ReadFromFile(char* buffer, size_t size, size_t count, void* from) {
  auto* source = static_cast<UploadRequest::Source*>(from);
  if (source->remaining <= 0) return 0;
  const size_t wanted = static_cast<size_t>(std::min<curl_off_t>(source->remaining, size * count));
  const size_t got = std::fread(buffer, 1, wanted, source->file);
  if (got == 0) return CURL_READFUNC_ABORT;
  source->remaining -= static_cast<curl_off_t>(got);
  return got;
}

std::string PartNameFor(const std::string& localName) {
  return "." + localName.substr(0, kMaxNameInPartName) + ".part-" +
         std::to_string(platform::ProcessId());
}

}  // namespace

// ---- body-less request

BodylessRequest::BodylessRequest(std::string url, std::vector<std::string> commands)
    : url_(std::move(url)), commands_(std::move(commands)) {}

BodylessRequest::~BodylessRequest() { curl_slist_free_all(commandList_); }

bool BodylessRequest::Prepare(CURL* handle) {
  if (!commandList_) {
    for (const std::string& command : commands_) {
      curl_slist* longer = curl_slist_append(commandList_, command.c_str());
      if (!longer) return false;
      commandList_ = longer;
    }
  }
  // No transfer, only the login (and SIZE for a file address), plus the commands.
  return SetOption(handle, CURLOPT_URL, url_.c_str()) && SetOption(handle, CURLOPT_NOBODY, 1L) &&
         (!commandList_ || SetOption(handle, CURLOPT_QUOTE, commandList_));
}

RemoteResult BodylessRequest::Finish(const RemoteResult& transfer) { return transfer; }

// ---- download

DownloadRequest::DownloadRequest(std::string url, std::string localName)
    : url_(std::move(url)), localName_(std::move(localName)), partName_(PartNameFor(localName_)) {}

DownloadRequest::~DownloadRequest() { DropPartialFile(); }

bool DownloadRequest::Prepare(CURL* handle) {
  DropPartialFile();
  std::remove(partName_.c_str());  // a leftover of an earlier run under the same process id
  part_ = platform::CreateNewFile(partName_);
  if (!part_) return false;
  // The body goes into the temporary file.
  return SetOption(handle, CURLOPT_URL, url_.c_str()) &&
         SetOption(handle, CURLOPT_WRITEFUNCTION, WriteToFile) &&
         SetOption(handle, CURLOPT_WRITEDATA, static_cast<void*>(part_));
}

// A transfer that completed but cannot be put in place is a local failure.
RemoteResult DownloadRequest::Finish(const RemoteResult& transfer) {
  const RemoteResult localFailure = RemoteResult::Failure(RemoteStatus::kLocalFileError);
  if (!part_) return transfer.ok() ? localFailure : transfer;
  const bool closed = std::fclose(part_) == 0;
  part_ = nullptr;
  if (transfer.ok() && closed && platform::ReplaceLocalFile(partName_, localName_)) {
    return transfer;
  }
  std::remove(partName_.c_str());
  return transfer.ok() ? localFailure : transfer;
}

void DownloadRequest::DropPartialFile() {
  if (!part_) return;
  std::fclose(part_);
  part_ = nullptr;
  std::remove(partName_.c_str());
}

// ---- upload

UploadRequest::UploadRequest(std::string url) : url_(std::move(url)) {}

UploadRequest::~UploadRequest() {
  if (source_.file) std::fclose(source_.file);
}

bool UploadRequest::OpenSource(const std::string& localName) {
  std::int64_t size = 0;
  source_.file = platform::OpenRegularFile(localName, size);
  source_.size = static_cast<curl_off_t>(size);
  return source_.file != nullptr;
}

bool UploadRequest::Prepare(CURL* handle) {
  if (!source_.file || std::fseek(source_.file, 0, SEEK_SET) != 0) return false;
  source_.remaining = source_.size;
  // An upload (STOR) of exactly the file's size, read through ReadFromFile.
  return SetOption(handle, CURLOPT_URL, url_.c_str()) && SetOption(handle, CURLOPT_UPLOAD, 1L) &&
         SetOption(handle, CURLOPT_READFUNCTION, ReadFromFile) &&
         SetOption(handle, CURLOPT_READDATA, static_cast<void*>(&source_)) &&
         SetOption(handle, CURLOPT_INFILESIZE_LARGE, source_.size);
}

RemoteResult UploadRequest::Finish(const RemoteResult& transfer) { return transfer; }

}  // namespace platform::ftp

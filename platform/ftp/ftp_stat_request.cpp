// Size and time of a remote file from libcurl's body-less request with the file time on.
#include "platform/ftp/ftp_stat_request.h"

#include <utility>

namespace platform::ftp {

StatRequest::StatRequest(std::string url, RemoteFileInfo& info, Asks asks)
    : BodylessRequest(std::move(url), {}), info_(info), asks_(asks) {}

bool StatRequest::Prepare(CURL* handle) {
  handle_ = handle;
  info_ = {};
  // The file time is asked with MDTM before the SIZE that every body-less request on a
  // file makes.
  const long askTime = asks_ == Asks::kSizeAndTime ? 1L : 0L;
  return BodylessRequest::Prepare(handle) && SetOption(handle, CURLOPT_FILETIME, askTime);
}

RemoteResult StatRequest::Finish(const RemoteResult& transfer) {
  info_ = {};
  if (!transfer.ok() || !handle_) return transfer;
  curl_off_t size = -1;
  curl_off_t modified = -1;
  if (curl_easy_getinfo(handle_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &size) != CURLE_OK) {
    size = -1;
  }
  if (curl_easy_getinfo(handle_, CURLINFO_FILETIME_T, &modified) != CURLE_OK) modified = -1;
  info_.size = size >= 0 ? size : kUnknown;
  info_.modified = modified >= 0 ? modified : kUnknown;
  info_.modifiedResolution = modified >= 0 ? kExactTime : 0;
  return transfer;
}

}  // namespace platform::ftp

// What a libcurl FTP request came to, as the FTP client's result: libcurl's code and the
// server's last reply sorted into the reasons of platform/remote_result.h.
#pragma once

#include <curl/curl.h>

#include <string_view>

#include "platform/remote_result.h"

namespace platform::ftp {

// The result of a request that libcurl ran to `code`, the server's last reply being
// `reply` (0 when it gave none) with the words `text`.
RemoteResult ResultOf(CURLcode code, long reply, std::string_view text);

}  // namespace platform::ftp

// One request run to its end on a libcurl multi handle, in a way that a cancel from
// another thread can cut short: the loop that the FTP and the web sessions share.
//
// Rules: the handle is added to the multi handle here and left in it, so that the caller
// can still ask it about its connection before it removes it.
#pragma once

#include <curl/curl.h>

#include <atomic>

namespace platform {

// How a request run on a multi handle ended: libcurl's result once it was done, and
// whether a cancel ended it first.
struct MultiRunOutcome {
  CURLcode code = CURLE_FAILED_INIT;
  bool done = false;
  bool cancelled = false;
};

// Runs `handle` on `multi` until it is done, `cancel` is set (a curl_multi_wakeup makes
// the wait see it at once), or libcurl fails; each wait lasts `longestWaitMillis` at most.
MultiRunOutcome RunOnMulti(CURLM* multi, CURL* handle, const std::atomic<bool>& cancel,
                           int longestWaitMillis);

}  // namespace platform

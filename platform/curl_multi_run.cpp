// One request run to its end on a libcurl multi handle, cut short by a cancel.
#include "platform/curl_multi_run.h"

namespace platform {

MultiRunOutcome RunOnMulti(CURLM* multi, CURL* handle, const std::atomic<bool>& cancel,
                           int longestWaitMillis) {
  MultiRunOutcome outcome;
  if (curl_multi_add_handle(multi, handle) != CURLM_OK) return outcome;
  while (!outcome.done) {
    if (cancel) {
      outcome.cancelled = true;
      break;
    }
    int running = 0;
    if (curl_multi_perform(multi, &running) != CURLM_OK) break;
    int waiting = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &waiting)) {
      if (message->msg == CURLMSG_DONE && message->easy_handle == handle) {
        outcome.code = message->data.result;
        outcome.done = true;
      }
    }
    if (outcome.done || running == 0) break;
    if (curl_multi_poll(multi, nullptr, 0, longestWaitMillis, nullptr) != CURLM_OK) break;
  }
  return outcome;
}

}  // namespace platform

// The reasons of a web folder that could not be opened.
#include "app/web_failure_reason.h"

namespace {

// The reason stays on one row of the 80 columns.
constexpr std::size_t kLongestReason = 79;

}  // namespace

std::string WebFailureReason(const platform::RemoteResult& opened) {
  using platform::RemoteStatus;
  switch (opened.status) {
    case RemoteStatus::kNotTrusted:
      return "The web server's certificate could not be verified: add ca=FILE, or use http://";
    case RemoteStatus::kTimedOut:
      return "The web server did not answer in time.";
    case RemoteStatus::kBadName:
      return "The web address in ServerInfo.dat is not one that can be read.";
    default:
      break;
  }
  if (!opened.message.empty()) return ("The web server said: " + opened.message).substr(0, kLongestReason);
  if (opened.status == RemoteStatus::kConnectionLost) return "The web server could not be reached.";
  return std::string("The web folder could not be read (") +
         platform::RemoteStatusText(opened.status) + ").";
}

// The words that tell a person why an operation on the server's folder failed.
#include "platform/remote_result.h"

namespace platform {

const char* RemoteStatusText(RemoteStatus status) {
  switch (status) {
    case RemoteStatus::kSuccess:
      return "";
    case RemoteStatus::kNoSuchFile:
      return "no such file";
    case RemoteStatus::kRefused:
      return "refused";
    case RemoteStatus::kConnectionLost:
      return "connection lost";
    case RemoteStatus::kTimedOut:
      return "timed out";
    case RemoteStatus::kBadName:
      return "bad name";
    case RemoteStatus::kLocalFileError:
      return "local file error";
    case RemoteStatus::kRangeRefused:
      return "range refused";
    case RemoteStatus::kCancelled:
      return "cancelled";
  }
  return "";  // a value outside the enumeration
}

}  // namespace platform

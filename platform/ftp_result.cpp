// The words that tell a person why an FTP operation failed.
#include "platform/ftp_result.h"

namespace platform {

const char* FtpStatusText(FtpStatus status) {
  switch (status) {
    case FtpStatus::kSuccess:
      return "";
    case FtpStatus::kNoSuchFile:
      return "no such file";
    case FtpStatus::kRefused:
      return "refused";
    case FtpStatus::kConnectionLost:
      return "connection lost";
    case FtpStatus::kTimedOut:
      return "timed out";
    case FtpStatus::kBadName:
      return "bad name";
    case FtpStatus::kLocalFileError:
      return "local file error";
    case FtpStatus::kRangeRefused:
      return "range refused";
    case FtpStatus::kNotAvailable:
      return "not available";
  }
  return "";  // a value outside the enumeration
}

}  // namespace platform

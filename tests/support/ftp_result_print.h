// Test output for FTP results: "no such file (550)" rather than the bytes of the struct.
#pragma once

#include <ostream>

#include "platform/ftp_result.h"

namespace platform {

inline void PrintTo(FtpStatus status, std::ostream* out) {
  *out << (status == FtpStatus::kSuccess ? "success" : FtpStatusText(status));
}

inline void PrintTo(const FtpResult& result, std::ostream* out) {
  PrintTo(result.status, out);
  if (result.reply != 0) *out << " (" << result.reply << ")";
}

}  // namespace platform

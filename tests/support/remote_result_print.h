// Test output for the results of the server's folder: "no such file (550)" rather than the
// bytes of the struct.
#pragma once

#include <ostream>

#include "platform/remote_result.h"

namespace platform {

inline void PrintTo(RemoteStatus status, std::ostream* out) {
  *out << (status == RemoteStatus::kSuccess ? "success" : RemoteStatusText(status));
}

inline void PrintTo(const RemoteResult& result, std::ostream* out) {
  PrintTo(result.status, out);
  if (result.reply != 0) *out << " (" << result.reply << ")";
}

}  // namespace platform

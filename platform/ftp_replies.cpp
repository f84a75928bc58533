// The meaning of the FTP server's reply codes.
#include "platform/ftp_replies.h"

namespace platform::ftp {
namespace {

inline constexpr int kReplyNoDataConnection = 425;
inline constexpr int kReplyDataConnectionBroken = 426;

}  // namespace

bool IsRefusalReply(int reply) { return reply >= 400 && reply <= 599; }

FtpResult ResultOfReply(int reply) {
  // These three also lie in 400..599, so they are picked out before the general refusal case.
  if (reply == kReplyClosing || reply == kReplyNoDataConnection ||
      reply == kReplyDataConnectionBroken) {
    return FtpResult::Failure(FtpStatus::kConnectionLost, reply);
  }
  // A 550 comes out as kRefused with its code kept; kNoSuchFile is never returned here. A
  // non-refusal such as 226 is reported as reply 0.
  return FtpResult::Failure(FtpStatus::kRefused, IsRefusalReply(reply) ? reply : 0);
}

}  // namespace platform::ftp

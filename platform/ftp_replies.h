// What the FTP server's reply codes mean to the client, the same for every backend.
#pragma once

#include "platform/ftp_result.h"

namespace platform::ftp {

// The server closes the control connection (idle time-out, shutdown, too many users).
inline constexpr int kReplyClosing = 421;
// The server's answer to a request on a name it does not hold; servers give the same answer
// to a delete or rename that the account may not make.
inline constexpr int kReplyNoSuchName = 550;

// True for a refusal: a reply in 400..599.
bool IsRefusalReply(int reply);

// The result that a failure with the server's last reply `reply` stands for: kConnectionLost
// for the replies about the connections themselves (421 closing, 425 no data connection,
// 426 data connection broken), kRefused for the other refusals (with the reply) and for no
// refusal at all (reply 0).
FtpResult ResultOfReply(int reply);

}  // namespace platform::ftp

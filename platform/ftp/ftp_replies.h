// What the FTP server's reply codes mean to the client, the same for every backend.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/remote_result.h"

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
RemoteResult ResultOfReply(int reply);

// The code at the start of a reply's text ("213 1024" gives 213); 0 when the text does not
// start with three digits and a blank or a dash.
int ReplyCode(std::string_view reply);

// The size in a reply to SIZE: "213 " and decimal digits (trailing blanks and line ends
// allowed). False for any other text, and for a size beyond 2^62.
bool ParseSizeReply(std::string_view reply, std::int64_t& size);

// The time in a reply to MDTM: "213 YYYYMMDDHHMMSS", optionally with a fraction of a second
// that is dropped, as UTC seconds since 1970. False for any other text and for a date or
// time out of range (a month 13, an hour 24, a year before 1970).
bool ParseMdtmReply(std::string_view reply, std::int64_t& secondsSince1970);

}  // namespace platform::ftp

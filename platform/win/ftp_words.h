// Whether a text from the configuration names a host and nothing else: a DNS name, an
// IPv4 address or an IPv6 address. No scheme, user, port, path or blank can ride along.
#pragma once

#include <string_view>

namespace platform::win {

bool IsHostName(std::string_view text);

}  // namespace platform::win

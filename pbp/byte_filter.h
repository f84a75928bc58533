// The byte classes of a log: printable ASCII and line feeds carry meaning, every other
// byte (tabs, carriage returns, other control bytes, DEL, 0x80 to 0xFF) is dropped.
#pragma once

namespace pbp {

inline constexpr unsigned char kLineFeed = 0x0A;

inline bool IsPrintable(unsigned char byte) { return byte >= 0x20 && byte <= 0x7E; }

}  // namespace pbp

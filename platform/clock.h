// Time: a monotonic millisecond clock and sleeping.
//
// MonotonicMillis counts wall-clock milliseconds since the program started, from a clock
// that never jumps and keeps running while the program sleeps. (The C library's clock()
// counts processor time, which hardly moves while the program waits: never use it.)
#pragma once

#include <cstdint>

namespace platform {

std::int64_t MonotonicMillis();
void SleepMillis(int milliseconds);

}  // namespace platform

// The monotonic millisecond clock and sleeping.
#include <gtest/gtest.h>

#include "platform/clock.h"

namespace {

TEST(ClockTest, CountsFromTheProgramStartAndNeverGoesBack) {
  const std::int64_t first = platform::MonotonicMillis();
  EXPECT_GE(first, 0);
  std::int64_t previous = first;
  // Two readings in a row may fall in the same millisecond, so equal values pass and only a step
  // back fails.
  for (int i = 0; i < 1000; ++i) {
    const std::int64_t now = platform::MonotonicMillis();
    EXPECT_GE(now, previous);
    previous = now;
  }
}

TEST(ClockTest, SleepingPassesAtLeastTheTimeAskedFor) {
  const std::int64_t before = platform::MonotonicMillis();
  platform::SleepMillis(30);
  EXPECT_GE(platform::MonotonicMillis() - before, 30);
  const std::int64_t again = platform::MonotonicMillis();
  platform::SleepMillis(0);
  platform::SleepMillis(-5);  // nothing to wait for
  // A negative length taken as unsigned would wait for weeks; the bound of one second catches that
  // and still leaves room for a slow machine.
  EXPECT_LT(platform::MonotonicMillis() - again, 1000);
}

}  // namespace

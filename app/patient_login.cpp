// Trying a full server again at start-up.
#include "app/patient_login.h"

#include <algorithm>
#include <cstdint>
#include <iostream>

#include "net/retry_spread.h"
#include "platform/clock.h"
#include "platform/remote_result.h"

namespace {

constexpr std::int64_t kTryingMillis = 20000;
// Each wait: one second and a random part of up to two more.
constexpr int kWaitMillis = 1000;
constexpr int kWaitSpreadMillis = 2000;

}  // namespace

bool LogInPatiently(GameSession& session, const platform::FtpAccount& account) {
  const std::int64_t deadline = platform::MonotonicMillis() + kTryingMillis;
  bool told = false;
  while (!session.Connect(account)) {
    const std::int64_t left = deadline - platform::MonotonicMillis();
    if (!platform::IsServerBusy(session.ConnectResult()) || left <= 0) return false;
    if (!told) std::cout << kBusyTryingAgain << std::endl;
    told = true;
    const int wait = SpreadMillis(kWaitMillis, kWaitSpreadMillis);
    platform::SleepMillis(static_cast<int>(std::min<std::int64_t>(wait, left)));
  }
  return true;
}

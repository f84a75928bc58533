// Spread waits: a generator of the run, seeded from the system's randomness and the clock.
#include "net/retry_spread.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <random>

namespace {

std::mt19937& Generator() {
  static std::mt19937 generator = [] {
    std::random_device device;
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    std::seed_seq seed{device(), device(), static_cast<unsigned>(now)};
    return std::mt19937(seed);
  }();
  return generator;
}

}  // namespace

int SpreadMillis(int baseMillis, int spreadMillis) {
  static std::mutex lock;
  const std::lock_guard<std::mutex> hold(lock);
  std::uniform_int_distribution<int> part(0, std::max(0, spreadMillis));
  return std::max(0, baseMillis) + part(Generator());
}

// The simulator's source of chance: a small generator (SplitMix64) whose sequence is the
// same on every compiler and platform, so one seed always gives the same game.
#pragma once

#include <cstdint>

namespace tools {

// A deterministic random sequence from a 64-bit seed.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}

  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }

  // A whole number from 0 to count - 1 (count > 0).
  int Below(int count) { return static_cast<int>(Next() % static_cast<std::uint64_t>(count)); }

  // A whole number from low to high, both included.
  int Range(int low, int high) { return low + Below(high - low + 1); }

  // True with the given chance in thousandths.
  bool Chance(int perMille) { return Below(1000) < perMille; }

 private:
  std::uint64_t state_;
};

}  // namespace tools

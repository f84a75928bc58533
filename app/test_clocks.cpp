// Reading the test-only clocks setting from the environment.
#include "app/test_clocks.h"

#include <cstdlib>
#include <iostream>

#include "app/command_line.h"

namespace {

// Turns a comma-separated list of name=value words into clock values laid over the defaults.
// ReadTestClocks splits the list and, for each word, asks FieldOf where the number goes and
// WholeNumber what it is; the first word that fails either one ends the reading with no clocks at
// all. ClocksOfThisRun feeds it the environment variable and exits on a refusal.
constexpr long kLargest = 1000000;

// A whole number from 1 to kLargest, digits only.
std::optional<int> WholeNumber(std::string_view text) {
  // Seven digits are enough for 1000000 and keep the sum below at 9999999 or less; 00000001 is
  // refused for its length.
  if (text.empty() || text.size() > 7) return std::nullopt;
  long value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < 1 || value > kLargest) return std::nullopt;
  return static_cast<int>(value);
}

// The field that a name sets, or nothing for an unknown name.
int* FieldOf(std::string_view name, ProgramClocks& clocks) {
  if (name == "refresh") return &clocks.refreshMillis;
  if (name == "retry") return &clocks.uploadRetryMillis;
  if (name == "connect") return &clocks.timeouts.connectSeconds;
  if (name == "reply") return &clocks.timeouts.replySeconds;
  return nullptr;
}

}  // namespace

std::optional<ProgramClocks> ReadTestClocks(std::string_view setting, std::string& error) {
  ProgramClocks clocks;
  while (!setting.empty()) {
    const std::size_t comma = setting.find(',');
    const std::string_view word = setting.substr(0, comma);
    setting = comma == std::string_view::npos ? std::string_view() : setting.substr(comma + 1);
    // Empty words, as in "retry=300,,reply=5", are skipped.
    if (word.empty()) continue;
    const std::size_t equals = word.find('=');
    int* field =
        equals == std::string_view::npos ? nullptr : FieldOf(word.substr(0, equals), clocks);
    // A word without '=' has a null field, so this substr never runs with equals at npos.
    const std::optional<int> value =
        field == nullptr ? std::nullopt : WholeNumber(word.substr(equals + 1));
    if (!value) {
      error = "'" + std::string(word) + "' is not a clock setting";
      return std::nullopt;
    }
    *field = *value;
  }
  return clocks;
}

ProgramClocks ClocksOfThisRun() {
  const char* setting = std::getenv(kTestClocksVariable);
  if (setting == nullptr) return {};
  std::string error;
  const std::optional<ProgramClocks> clocks = ReadTestClocks(setting, error);
  if (clocks) return *clocks;
  std::cerr << "gridcaster: " << kTestClocksVariable << ": " << error << std::endl;
  std::exit(kUsageErrorStatus);
}

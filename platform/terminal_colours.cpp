// What the environment says about the terminal's colours, and the shades the program draws
// in.
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/console.h"

namespace platform {
namespace {

bool SetAndNotEmpty(const char* value) { return value != nullptr && *value != '\0'; }

std::vector<Shade>& GivenShades() {
  static std::vector<Shade> shades;
  return shades;
}

}  // namespace

void UseShades(std::span<const Shade> shades) {
  GivenShades().assign(shades.begin(), shades.end());
}

std::span<const Shade> Shades() { return GivenShades(); }

bool TerminalHas256Colours() {
  if (SetAndNotEmpty(std::getenv("COLORTERM"))) return true;
  const char* term = std::getenv("TERM");
  return term != nullptr && std::string_view(term).ends_with("256color");
}

}  // namespace platform

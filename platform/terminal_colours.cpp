// What the environment says about the terminal's colours.
#include <cstdlib>
#include <string_view>

#include "platform/console.h"

namespace platform {
namespace {

bool SetAndNotEmpty(const char* value) { return value != nullptr && *value != '\0'; }

}  // namespace

bool TerminalHas256Colours() {
  if (SetAndNotEmpty(std::getenv("COLORTERM"))) return true;
  const char* term = std::getenv("TERM");
  return term != nullptr && std::string_view(term).ends_with("256color");
}

}  // namespace platform

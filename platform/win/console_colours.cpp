// The colours asked for on the Windows console, and the attributes that draw them.
#include "platform/win/console_colours.h"

#include <atomic>
#include <cstdlib>

#include "platform/console.h"

namespace platform::win {
namespace {

constexpr WORD kColourBits = 0xFF;  // foreground in the low nibble, background high

std::atomic<bool> noColours{false};
std::atomic<WORD> ownAttribute{kAttributeNormal};

// The console's own colours with foreground and background swapped; the other bits (the
// grid lines and the like) stay.
WORD Reversed(WORD attribute) {
  const WORD fore = attribute & 0x0F;
  const WORD back = (attribute >> 4) & 0x0F;
  return static_cast<WORD>((attribute & ~kColourBits) | (fore << 4) | back);
}

}  // namespace

void NoteColours(WORD consoleAttribute) {
  noColours = std::getenv("NO_COLOR") != nullptr;
  ownAttribute = consoleAttribute;
}

bool NoColours() { return noColours; }

WORD ShownAttribute(unsigned char attribute) {
  if (!noColours) {
    return attribute;
  }
  const bool stands = attribute == Emphasis() && attribute != kAttributeNormal;
  return stands ? Reversed(ownAttribute) : ownAttribute.load();
}

}  // namespace platform::win

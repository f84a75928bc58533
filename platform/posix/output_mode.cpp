// Whether the console writes terminal control sequences, and in which colours.
#include "platform/posix/output_mode.h"

#include <csignal>
#include <cstdlib>
#include <string_view>
#include <unistd.h>

#include "platform/console.h"
#include "platform/posix/screen_change.h"

namespace platform::posix {
namespace {

volatile std::sig_atomic_t forced = 0;
volatile std::sig_atomic_t outputIsTerminal = 0;
volatile std::sig_atomic_t colours256 = 0;
volatile std::sig_atomic_t noColours = 0;
volatile std::sig_atomic_t alternateScreen = 0;
volatile std::sig_atomic_t placesCursor = 1;  // until a session looked at TERM

std::string_view TerminalName() {
  const char* term = std::getenv("TERM");
  return term == nullptr ? std::string_view() : std::string_view(term);
}

// A terminal that cannot place the cursor: TERM unset, empty or "dumb".
bool CannotPlaceCursor() { return TerminalName().empty() || TerminalName() == "dumb"; }

// The terminals known to have no alternate screen.
bool HasAlternateScreen() {
  const std::string_view name = TerminalName();
  for (const std::string_view without : {"linux", "vt100", "vt102", "vt220", "ansi", "cons25"}) {
    if (name == without) return false;
  }
  return true;
}

}  // namespace

bool EscapesOn() { return forced != 0 || (placesCursor != 0 && isatty(STDOUT_FILENO) == 1); }

bool EscapesOnInSignal() { return forced != 0 || outputIsTerminal != 0; }

void NoteOutputKind() {
  placesCursor = CannotPlaceCursor() ? 0 : 1;
  outputIsTerminal = placesCursor != 0 && isatty(STDOUT_FILENO) == 1 ? 1 : 0;
  colours256 = outputIsTerminal != 0 && TerminalHas256Colours() ? 1 : 0;
  noColours = std::getenv("NO_COLOR") != nullptr ? 1 : 0;
  alternateScreen = outputIsTerminal != 0 && HasAlternateScreen() ? 1 : 0;
}

bool Use256Colours() { return colours256 != 0; }

bool UseNoColours() { return noColours != 0; }

bool UseAlternateScreen() { return alternateScreen != 0; }

}  // namespace platform::posix

namespace platform {

void ForceEscapes(bool on) {
  posix::forced = on ? 1 : 0;
  posix::NewScreenEpoch();  // the output goes somewhere else now
}

}  // namespace platform

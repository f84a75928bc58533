// Whether the console writes terminal control sequences, and in which colours.
#include "platform/posix/output_mode.h"

#include <csignal>
#include <unistd.h>

#include "platform/console.h"
#include "platform/posix/screen_change.h"

namespace platform::posix {
namespace {

volatile std::sig_atomic_t forced = 0;
volatile std::sig_atomic_t outputIsTerminal = 0;
volatile std::sig_atomic_t colours256 = 0;

}  // namespace

bool EscapesOn() { return forced != 0 || isatty(STDOUT_FILENO) == 1; }

bool EscapesOnInSignal() { return forced != 0 || outputIsTerminal != 0; }

void NoteOutputKind() {
  outputIsTerminal = isatty(STDOUT_FILENO) == 1 ? 1 : 0;
  colours256 = outputIsTerminal != 0 && TerminalHas256Colours() ? 1 : 0;
}

bool Use256Colours() { return colours256 != 0; }

}  // namespace platform::posix

namespace platform {

void ForceEscapes(bool on) {
  posix::forced = on ? 1 : 0;
  posix::NewScreenEpoch();  // the output goes somewhere else now
}

}  // namespace platform

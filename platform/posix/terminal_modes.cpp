// The terminal input settings of the program, and temporary changes of them.
#include "platform/posix/terminal_modes.h"

#include <csignal>
#include <unistd.h>

namespace platform::posix {
namespace {

constexpr int kModeCount = 3;

// Written once at the start, before any handler that reads them is installed.
termios original{};
// Indexed by the number of an InputMode, so kModeCount has to cover the highest one: kLine is 2,
// which needs 3 entries.
termios modes[kModeCount]{};
volatile std::sig_atomic_t originalSaved = 0;
volatile std::sig_atomic_t current = static_cast<int>(InputMode::kProgram);

void ByteByByteWithoutFlowControl(termios& settings) {
  settings.c_iflag &= ~static_cast<tcflag_t>(IXON);
  settings.c_cc[VMIN] = 1;
  settings.c_cc[VTIME] = 0;
}

void Derive(InputMode mode, termios& settings) {
  if (mode == InputMode::kKey) {
    ToKeyMode(settings);
  } else {
    ToProgramMode(settings);
  }
}

// TCSANOW acts at once, without waiting for output to drain and without dropping keys already
// typed.
void Apply(const termios& settings) { tcsetattr(STDIN_FILENO, TCSANOW, &settings); }

}  // namespace

void ToProgramMode(termios& settings) {
  settings.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  settings.c_lflag |= ISIG;
  ByteByByteWithoutFlowControl(settings);
}

void ToKeyMode(termios& settings) {
  settings.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG);
  ByteByByteWithoutFlowControl(settings);
}

void SaveOriginalSettings() {
  if (originalSaved != 0 || tcgetattr(STDIN_FILENO, &original) != 0) return;
  for (int mode = 0; mode < kModeCount; ++mode) {
    modes[mode] = original;
    Derive(static_cast<InputMode>(mode), modes[mode]);
  }
  // Set last, so that a nonzero flag promises that the found settings and the entry of each mode
  // are filled in. When tcgetattr fails it stays 0 and the apply functions do nothing.
  originalSaved = 1;
}

bool OriginalSettingsSaved() { return originalSaved != 0; }

void ApplyOriginalSettings() {
  if (originalSaved != 0) Apply(original);
}

void EnterMode(InputMode mode) {
  // Noted before it is set: a stop between the two steps then continues in the new mode, where the
  // other order would bring the old one back.
  current = static_cast<int>(mode);
  ApplyCurrentMode();
}

InputMode CurrentMode() { return static_cast<InputMode>(static_cast<int>(current)); }

void ApplyCurrentMode() {
  if (originalSaved != 0) Apply(modes[current]);
}

TemporaryInputMode::TemporaryInputMode(InputMode mode) {
  if (OriginalSettingsSaved()) {
    inSession_ = true;
    // Kept in each object, so nested ones unwind step by step: kKey inside kLine goes back to
    // kLine, not to kProgram.
    previous_ = CurrentMode();
    EnterMode(mode);
    return;
  }
  if (tcgetattr(STDIN_FILENO, &found_) != 0) return;
  termios wanted = found_;
  Derive(mode, wanted);
  active_ = tcsetattr(STDIN_FILENO, TCSANOW, &wanted) == 0;
}

TemporaryInputMode::~TemporaryInputMode() {
  if (inSession_) {
    EnterMode(previous_);
  } else if (active_) {
    tcsetattr(STDIN_FILENO, TCSANOW, &found_);
  }
}

}  // namespace platform::posix

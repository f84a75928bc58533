// The terminal input settings of the program, and temporary changes of them.
#include "platform/posix/terminal_modes.h"

#include <unistd.h>

namespace platform::posix {
namespace {

void ByteByByte(termios& settings) {
  settings.c_cc[VMIN] = 1;
  settings.c_cc[VTIME] = 0;
}

}  // namespace

void ToProgramMode(termios& settings) {
  settings.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  settings.c_lflag |= ISIG;
  ByteByByte(settings);
}

void ToKeyMode(termios& settings) {
  settings.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG);
  ByteByByte(settings);
}

void ToLineMode(termios& settings) {
  settings.c_lflag |= ICANON | ECHO | ECHOE | ECHOK | ISIG;
  settings.c_iflag |= ICRNL;
}

TemporaryInputMode::TemporaryInputMode(void (*change)(termios&)) {
  if (tcgetattr(STDIN_FILENO, &found_) != 0) return;
  termios wanted = found_;
  change(wanted);
  active_ = tcsetattr(STDIN_FILENO, TCSANOW, &wanted) == 0;
}

TemporaryInputMode::~TemporaryInputMode() {
  if (active_) tcsetattr(STDIN_FILENO, TCSANOW, &found_);
}

}  // namespace platform::posix

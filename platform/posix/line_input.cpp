// One line of typing, read in the terminal's line mode so the user sees and can edit what
// they type. Bytes are read straight from standard input, one at a time, so nothing is
// held back in a buffer that the key reader would not see.
#include <iostream>
#include <string>
#include <unistd.h>

#include "platform/console.h"
#include "platform/posix/fd_io.h"
#include "platform/posix/keyboard_state.h"
#include "platform/posix/terminal_modes.h"
#include "platform/terminal_session.h"

namespace platform {
namespace {

// Longer lines are cut to this many bytes; the rest of the line is read and dropped.
constexpr std::size_t kLongestLine = 4096;

// Reads up to the line end. Returns false when the input ended before any byte came.
bool ReadLineBytes(std::string& line) {
  posix::TemporaryInputMode lineMode(posix::ToLineMode);
  bool gotAny = false;
  for (;;) {
    const int byte = posix::ReadByte(STDIN_FILENO);
    if (byte < 0) return gotAny;
    gotAny = true;
    if (byte == '\n') return true;
    if (byte != '\r' && line.size() < kLongestLine) line.push_back(static_cast<char>(byte));
  }
}

}  // namespace

std::string ReadLine() {
  std::cout.flush();
  posix::DiscardPendingKeys();
  std::string line;
  if (!ReadLineBytes(line)) EndProgram();
  return line;
}

}  // namespace platform

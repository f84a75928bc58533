// Colours, cursor placement and clearing, written as control sequences into std::cout so
// that their order with the text is kept. They write nothing when standard output is not a
// terminal (unless tests forced the sequences on), so piped output is plain text. Where the
// terminal offers 256 colours, the attributes take the shades that UseShades gave.
#include <iostream>

#include "platform/console.h"
#include "platform/escape_sequences.h"
#include "platform/posix/output_mode.h"

namespace platform {

void SetTextAttribute(unsigned char attribute) {
  if (!posix::EscapesOn()) return;
  std::cout << (posix::Use256Colours() ? escapes::Colours256(attribute, Shades())
                                       : escapes::Colours(attribute));
}

void SetCursorPosition(int column, int row) {
  if (posix::EscapesOn()) std::cout << escapes::CursorPosition(column, row);
}

void ClearScreen() {
  if (!posix::EscapesOn()) return;
  std::cout << escapes::kHomeAndErase;
  std::cout.flush();
}

}  // namespace platform

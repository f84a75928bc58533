// What the keyboard reader holds between calls: the second code of a two-code key, and a
// byte read ahead while looking for an escape sequence that turned out to be a key of its
// own (Alt+x arrives as Esc, x).
#pragma once

namespace platform::posix {

// Forgets both; the line reader calls it so that half a key never leaks into a line.
void DiscardPendingKeys();

}  // namespace platform::posix

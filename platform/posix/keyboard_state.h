// What the keyboard reader holds between calls: the second code of a two-code key, and a
// byte read ahead (while looking for an escape sequence that turned out to be a key of its
// own, as Alt+x arrives as Esc, x; or by KeyWaiting, to tell a key from the end of input).
// And the reader's keys for the line editor.
#pragma once

#include <vector>

namespace platform::posix {

inline constexpr int kEndOfInput = -1;

// Forgets both; the line reader of redirected input calls it so that half a key never
// leaks into a line.
void DiscardPendingKeys();

// Forgets the second code of a two-code key whose first code was read.
void DiscardSecondCode();

// True when a second code or a byte read ahead is waiting.
bool KeyCodesPending();

// The codes of the next whole key (a byte read ahead first), waiting for one in the input
// mode in force; {kEndOfInput} at the end of input or with a hang-up pending. Sequences of
// no known key are skipped.
std::vector<int> NextKeyCodes();

}  // namespace platform::posix

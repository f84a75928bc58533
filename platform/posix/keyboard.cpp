// Single keys from standard input, as the Windows console gives them: one code per key, or
// two for arrow, navigation and function keys; Ctrl-C is the key 3 while a key is read;
// Enter is 13. At the end of input the program ends with status 0.
#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/console.h"
#include "platform/posix/fd_io.h"
#include "platform/posix/key_decoder.h"
#include "platform/posix/keyboard_state.h"
#include "platform/posix/terminal_modes.h"
#include "platform/terminal_session.h"

namespace platform {
namespace {

constexpr int kNone = -1;
constexpr int kEndOfInput = -1;
constexpr int kEscapeByte = 0x1B;
constexpr int kCarriageReturn = 0x0D;
constexpr int kLineFeed = 0x0A;
// How long the bytes of one escape sequence may lie apart; a terminal sends them at once,
// so an Esc with nothing after it within this time is the Esc key itself.
constexpr int kSequenceGapMillis = 40;
// Longer sequences than this are no key: they are dropped.
constexpr std::size_t kLongestSequence = 16;

struct Pending {
  int secondCode = kNone;
  int readAhead = kNone;
};

Pending& ThePending() {
  static Pending pending;
  return pending;
}

int NextByte() {
  Pending& pending = ThePending();
  if (pending.readAhead != kNone) {
    const int byte = pending.readAhead;
    pending.readAhead = kNone;
    return byte;
  }
  return posix::ReadByte(STDIN_FILENO);
}

// The next byte of a sequence, or kNone when none follows soon.
int FollowingByte() {
  if (!posix::WaitReadable(STDIN_FILENO, kSequenceGapMillis)) return kNone;
  return posix::ReadByte(STDIN_FILENO);
}

// Reads the rest of a sequence whose introducer has arrived. Returns the sequence, or an
// empty text when it broke off.
std::string RestOfSequence(int introducer) {
  std::string sequence(1, static_cast<char>(introducer));
  while (sequence.size() < kLongestSequence) {
    const int byte = FollowingByte();
    if (byte == kNone) return {};
    const bool ends = posix::EndsKeySequence(sequence, byte);
    sequence.push_back(static_cast<char>(byte));
    if (ends) return sequence;
  }
  return {};
}

// The codes of a key that began with Esc; empty when the bytes were no known key.
std::vector<int> AfterEscape() {
  const int next = FollowingByte();
  if (next == kNone) return {kKeyEscape};
  if (next != '[' && next != 'O') {
    ThePending().readAhead = next;  // Alt+key, or Esc typed before another key
    return {kKeyEscape};
  }
  return posix::DecodeKeySequence(RestOfSequence(next));
}

// A CR LF pair that arrived together is one Enter.
void SwallowLineFeedAfterReturn() {
  if (!posix::WaitReadable(STDIN_FILENO, 0)) return;
  const int byte = posix::ReadByte(STDIN_FILENO);
  if (byte != kLineFeed && byte != kEndOfInput) ThePending().readAhead = byte;
}

// The codes of the next key, or {kEndOfInput}.
std::vector<int> NextKey() {
  for (;;) {
    const int byte = NextByte();
    if (byte == kEndOfInput) return {kEndOfInput};
    if (byte == kCarriageReturn) {
      SwallowLineFeedAfterReturn();
      return {kKeyEnter};
    }
    if (byte == kLineFeed) return {kKeyEnter};
    if (byte != kEscapeByte) return {byte};
    std::vector<int> codes = AfterEscape();
    if (!codes.empty()) return codes;
  }
}

// One key in the given input mode; the second code of a two-code key is kept.
int ReadKeyIn(void (*mode)(termios&)) {
  posix::TemporaryInputMode keyMode(mode);
  const std::vector<int> codes = NextKey();
  if (codes.size() > 1) ThePending().secondCode = codes[1];
  return codes[0];
}

// The pending second code, or a new key read in `mode`; ends the program at end of input.
int NextCode(void (*mode)(termios&)) {
  Pending& pending = ThePending();
  if (pending.secondCode != kNone) {
    const int code = pending.secondCode;
    pending.secondCode = kNone;
    return code;
  }
  std::cout.flush();
  const int code = ReadKeyIn(mode);
  if (code == kEndOfInput) EndProgram();
  return code;
}

}  // namespace

namespace posix {

void DiscardPendingKeys() { ThePending() = Pending{}; }

}  // namespace posix

bool KeyWaiting() {
  const Pending& pending = ThePending();
  if (pending.secondCode != kNone || pending.readAhead != kNone) return true;
  return posix::WaitReadable(STDIN_FILENO, 0);
}

int ReadKey() { return NextCode(posix::ToKeyMode); }

// Signals stay on: Ctrl-C at the pause raises the interrupt instead of being the key.
void PauseForKey() {
  std::cout << "Press any key to continue . . . ";
  ThePending().secondCode = kNone;
  NextCode(posix::ToProgramMode);
  ThePending().secondCode = kNone;  // a two-code key is one key press
  std::cout << std::endl;
}

}  // namespace platform

// Single keys from standard input, as the Windows console gives them: one code per key, or
// two for arrow, navigation and function keys; Ctrl-C is the key 3 while a key is read;
// Enter is 13. At the end of input the program ends with status 0, unless hang-ups are
// deferred.
#include <csignal>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>
#include <vector>

#include "platform/console.h"
#include "platform/posix/fd_io.h"
#include "platform/posix/hang_up.h"
#include "platform/posix/key_decoder.h"
#include "platform/posix/screen_change.h"
#include "platform/posix/keyboard_state.h"
#include "platform/posix/terminal_modes.h"
#include "platform/posix/wake_up.h"
#include "platform/terminal_session.h"

namespace platform {
namespace {

constexpr int kNone = -1;
using posix::kEndOfInput;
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

// The next byte, waiting for it; a signal's wake-up lets a hang-up end the wait.
int NextByte() {
  Pending& pending = ThePending();
  if (pending.readAhead != kNone) {
    const int byte = pending.readAhead;
    pending.readAhead = kNone;
    return byte;
  }
  for (;;) {
    if (HangUpPending()) return kEndOfInput;
    if (posix::WaitForInputOrWakeUp(-1) == posix::Readiness::kInput) {
      return posix::ReadByte(STDIN_FILENO);
    }
  }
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
    // Where keys are read with the terminal's signals off, Ctrl-Z suspends all the same.
    if (byte == kKeyCtrlZ) std::raise(SIGTSTP);
    // Ctrl-L draws the screen again, all of it, as in other terminal programs.
    if (byte == kKeyCtrlL) posix::RaiseScreenChange();
    if (byte != kEscapeByte) return {byte};
    std::vector<int> codes = AfterEscape();
    if (!codes.empty()) return codes;
  }
}

// One key in the given input mode; the second code of a two-code key is kept.
int ReadKeyIn(posix::InputMode mode) {
  posix::TemporaryInputMode keyMode(mode);
  const std::vector<int> codes = NextKey();
  if (codes.size() > 1) ThePending().secondCode = codes[1];
  return codes[0];
}

// The pending second code, or a new key read in `mode`. At the end of input the program
// ends, or, with hang-ups deferred, there is no key.
int NextCode(posix::InputMode mode) {
  Pending& pending = ThePending();
  if (pending.secondCode != kNone) {
    const int code = pending.secondCode;
    pending.secondCode = kNone;
    return code;
  }
  if (HangUpPending()) return kKeyNone;
  std::cout.flush();
  const int code = ReadKeyIn(mode);
  if (code != kEndOfInput) return code;
  posix::MeetEndOfInput();
  return kKeyNone;
}

}  // namespace

namespace posix {

void DiscardPendingKeys() { ThePending() = Pending{}; }

void DiscardSecondCode() { ThePending().secondCode = kNone; }

bool KeyCodesPending() {
  const Pending& pending = ThePending();
  return pending.secondCode != kNone || pending.readAhead != kNone;
}

std::vector<int> NextKeyCodes() { return NextKey(); }

}  // namespace posix

// A byte that can be read at once is read ahead, so that the end of input is met here and
// not taken for a key.
bool KeyWaiting() {
  if (HangUpPending()) return false;
  if (posix::KeyCodesPending()) return true;
  if (!posix::WaitReadable(STDIN_FILENO, 0)) return false;
  const int byte = posix::ReadByte(STDIN_FILENO);
  if (byte == kEndOfInput) {
    posix::MeetEndOfInput();
    return false;
  }
  ThePending().readAhead = byte;
  return true;
}

int ReadKey() { return NextCode(posix::InputMode::kKey); }

// Signals stay on: Ctrl-C at the pause raises the interrupt instead of being the key.
void PauseForKey() {
  posix::NewScreenEpoch();
  std::cout << "Press any key to continue . . . ";
  ThePending().secondCode = kNone;
  NextCode(posix::InputMode::kProgram);
  ThePending().secondCode = kNone;  // a two-code key is one key press
  std::cout << std::endl;
}

// A terminal's queued input is dropped; redirected input (a file or a pipe) is a script of
// keys, not typing ahead, and is left as it is.
void DiscardTypeAhead() {
  if (isatty(STDIN_FILENO) != 1) return;
  posix::DiscardPendingKeys();
  tcflush(STDIN_FILENO, TCIFLUSH);
}

}  // namespace platform

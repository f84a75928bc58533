// Decoding of the key sequences of xterm-like terminals and the Linux console.
#include "platform/posix/key_decoder.h"

#include <algorithm>

#include "platform/console.h"

namespace platform::posix {
namespace {

// Second codes of the Windows console.
constexpr int kUp = 72, kDown = 80, kLeft = 75, kRight = 77;
constexpr int kHome = 71, kEnd = 79, kInsert = 82, kDelete = 83;
constexpr int kPageUp = 73, kPageDown = 81;
constexpr int kF1 = 59;  // F1 to F10 are 59 to 68
constexpr int kF11 = 133, kF12 = 134;

std::vector<int> Extended(int code) { return {kKeyExtended, code}; }

// F1 to F12 by number 1 to 12.
std::vector<int> FunctionKey(int number) {
  if (number >= 1 && number <= 10) return {kKeyFunction, kF1 + number - 1};
  if (number == 11) return Extended(kF11);
  if (number == 12) return Extended(kF12);
  return {};
}

// A final letter that names a key by itself: arrows, Home, End (CSI or SS3), and
// F1 to F4 (SS3, or CSI with modifiers). The tables keep a key a line.
// clang-format off
std::vector<int> ByFinalLetter(char final) {
  switch (final) {
    case 'A': return Extended(kUp);
    case 'B': return Extended(kDown);
    case 'C': return Extended(kRight);
    case 'D': return Extended(kLeft);
    case 'H': return Extended(kHome);
    case 'F': return Extended(kEnd);
    case 'P': return FunctionKey(1);
    case 'Q': return FunctionKey(2);
    case 'R': return FunctionKey(3);
    case 'S': return FunctionKey(4);
    default: return {};
  }
}

// CSI n ~ (the VT220 numbering of the editing and function keys).
std::vector<int> ByNumber(int number) {
  switch (number) {
    case 1: case 7: return Extended(kHome);
    case 2: return Extended(kInsert);
    case 3: return Extended(kDelete);
    case 4: case 8: return Extended(kEnd);
    case 5: return Extended(kPageUp);
    case 6: return Extended(kPageDown);
    case 11: case 12: case 13: case 14: case 15: return FunctionKey(number - 10);
    case 17: case 18: case 19: case 20: case 21: return FunctionKey(number - 11);
    case 23: return FunctionKey(11);
    case 24: return FunctionKey(12);
    default: return {};
  }
}
// clang-format on

// Key numbers are small; a longer run of digits (typed by hand, or line noise) is no key.
constexpr int kNoKeyNumber = 1000;

// The first parameter of a CSI body such as "15;2" (0 when there is none). Digits are
// taken one by one and the value stops growing at kNoKeyNumber, so no run of digits can
// overflow.
int FirstParameter(const std::string& body) {
  int value = 0;
  for (char c : body) {
    if (c < '0' || c > '9') break;
    value = std::min(kNoKeyNumber, value * 10 + (c - '0'));
  }
  return value;
}

bool IsParameterOrIntermediate(int byte) { return byte >= 0x20 && byte <= 0x3F; }

std::vector<int> DecodeCsi(const std::string& body) {
  // The Linux console sends F1 to F5 as CSI [ A to CSI [ E.
  if (body.size() == 2 && body[0] == '[' && body[1] >= 'A' && body[1] <= 'E')
    return FunctionKey(body[1] - 'A' + 1);
  const char final = body.back();
  const std::string parameters = body.substr(0, body.size() - 1);
  for (char c : parameters)
    if (!IsParameterOrIntermediate(static_cast<unsigned char>(c))) return {};
  if (final == '~') return ByNumber(FirstParameter(parameters));
  return ByFinalLetter(final);
}

}  // namespace

bool EndsKeySequence(const std::string& sequence, int byte) {
  if (sequence == "O") return true;   // SS3 takes one byte
  if (sequence == "[[") return true;  // Linux console F1 to F5
  if (sequence == "[" && byte == '[') return false;
  return !IsParameterOrIntermediate(byte);  // CSI ends at its final byte
}

std::vector<int> DecodeKeySequence(const std::string& sequence) {
  if (sequence.size() < 2) return {};
  if (sequence[0] == 'O')
    return sequence.size() == 2 ? ByFinalLetter(sequence[1]) : std::vector<int>{};
  if (sequence[0] == '[') return DecodeCsi(sequence.substr(1));
  return {};
}

}  // namespace platform::posix

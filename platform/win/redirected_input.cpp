// Redirected standard input, byte by byte.
#include "platform/win/redirected_input.h"

#include <cstdio>

#include "platform/console.h"
#include "platform/win/console_handles.h"

namespace platform::win {
namespace {

inline constexpr char kCarriageReturn = '\r';
inline constexpr char kLineFeed = '\n';

// A byte of redirected input read too far: the one after a carriage return.
int readAhead = EOF;

}  // namespace

bool ReadInputByte(char& byte) {
  if (readAhead != EOF) {
    byte = static_cast<char>(readAhead);
    readAhead = EOF;
    return true;
  }
  HANDLE input = StandardInput();
  DWORD count = 0;
  return input != nullptr && ReadFile(input, &byte, 1, &count, nullptr) && count == 1;
}

bool RedirectedInputWaiting() {
  if (readAhead != EOF) {
    return true;
  }
  HANDLE input = StandardInput();
  if (input == nullptr || GetFileType(input) != FILE_TYPE_PIPE) {
    return true;
  }
  DWORD available = 0;
  if (!PeekNamedPipe(input, nullptr, 0, nullptr, &available, nullptr)) {
    return true;  // the writer is gone: the next read meets the end of input
  }
  return available > 0;
}

bool ReadRedirectedKey(int& key) {
  char byte = 0;
  if (!ReadInputByte(byte)) {
    return false;
  }
  if (byte == kCarriageReturn) {
    char next = 0;
    if (RedirectedInputWaiting() && ReadInputByte(next) && next != kLineFeed) {
      readAhead = static_cast<unsigned char>(next);
    }
  }
  key =
      (byte == kCarriageReturn || byte == kLineFeed) ? kKeyEnter : static_cast<unsigned char>(byte);
  return true;
}

// One byte more than the limit is kept, for a carriage return before the line feed.
bool ReadLineBytes(std::string& line, std::size_t longest) {
  char byte = 0;
  bool any = false;
  while (ReadInputByte(byte)) {
    any = true;
    if (byte == kLineFeed) {
      break;
    }
    if (line.size() <= longest) {
      line += byte;
    }
  }
  if (!line.empty() && line.back() == kCarriageReturn) {
    line.pop_back();
  }
  if (line.size() > longest) {
    line.resize(longest);
  }
  return any;
}

}  // namespace platform::win

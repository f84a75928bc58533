// Standard input when it is redirected from a file or a pipe instead of the console: bytes
// as keys and lines, read one at a time so that nothing is held back from the next read.
#pragma once

#include <string>

namespace platform::win {

// One byte of standard input; false at its end or when there is none.
bool ReadInputByte(char& byte);

// Whether a read of redirected input would return at once. A file (or the null device)
// always answers, with data or with its end; a pipe answers when it holds data or has
// been closed.
bool RedirectedInputWaiting();

// A key from redirected input: a line end (CR, LF or CR LF) is one Enter, every other
// byte is its own key. False at the end of input.
bool ReadRedirectedKey(int& key);

// The bytes up to the next line end, without it, cut at `longest` bytes (the rest of the
// line is read and dropped); false when the input ended before any byte came.
bool ReadLineBytes(std::string& line, std::size_t longest);

}  // namespace platform::win

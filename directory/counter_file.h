// The local working copy of the games counter, "games.txt": one decimal number and a
// line end, written through a text-mode stream and read by formatted extraction.
#pragma once

#include <optional>
#include <string>

namespace counter {

// What reading the local copy gave: whether the file opened, and the number if one was
// read (leading whitespace skipped, optional sign, digits, within the 32-bit range).
struct CounterRead {
  bool opened = false;
  std::optional<int> count;
};

// Opens the file for reading and writing without truncating it (so a missing or
// unwritable file does not open) and reads one number.
CounterRead ReadForUpdate(const std::string& name);

// Opens the file for reading only and reads one number.
CounterRead ReadOnly(const std::string& name);

// Replaces the file's content by the number and a line end; false when it cannot be
// opened for writing.
bool Write(const std::string& name, int count);

}  // namespace counter

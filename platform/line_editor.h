// The line being typed at a prompt and the cursor in it, edited key by key as a user
// expects of a terminal: characters are inserted at the cursor, Left and Right, Home and
// End move it, Backspace and Delete remove a character, Ctrl-U empties the line.
//
// Only printable ASCII characters enter the line, and the line never grows beyond its
// limit; every other key leaves it as it is. The editor knows nothing of the terminal or
// the console: each build's line reader draws it (posix/line_input.cpp, win/line_input.cpp).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

class LineEditor {
 public:
  explicit LineEditor(std::size_t longest) : longest_(longest) {}

  // Applies one key (its codes as ReadKey gives them, both codes of a two-code key).
  // Returns true when the line or the cursor changed.
  bool Apply(const std::vector<int>& codes);

  const std::string& line() const { return line_; }
  std::size_t cursor() const { return cursor_; }

 private:
  bool Insert(int code);
  bool Edit(int code);
  bool Navigate(int code);

  std::size_t longest_;
  std::string line_;
  std::size_t cursor_ = 0;
};

}  // namespace platform

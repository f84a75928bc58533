// The terminal input settings of the program, and temporary changes of them.
//
// Three modes are used on standard input when it is a terminal:
// - program mode: no line editing, no echo, signals on (Ctrl-C raises the interrupt);
// - key mode: as program mode with signals off, so Ctrl-C is read as the byte 3;
// - line mode: line editing and echo, signals on, Enter ends the line.
// Every mode reads byte by byte (VMIN 1, VTIME 0) where it is not line editing.
#pragma once

#include <termios.h>

namespace platform::posix {

void ToProgramMode(termios& settings);
void ToKeyMode(termios& settings);
void ToLineMode(termios& settings);

// Switches standard input into a mode for the life of the object and puts back the
// settings it found. Does nothing when standard input is not a terminal.
class TemporaryInputMode {
 public:
  explicit TemporaryInputMode(void (*change)(termios&));
  ~TemporaryInputMode();
  TemporaryInputMode(const TemporaryInputMode&) = delete;
  TemporaryInputMode& operator=(const TemporaryInputMode&) = delete;

 private:
  bool active_ = false;
  termios found_{};
};

}  // namespace platform::posix

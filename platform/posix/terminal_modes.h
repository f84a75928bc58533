// The terminal input settings of the program, and temporary changes of them.
//
// Three modes are used on standard input when it is a terminal:
// - program mode: no line editing, no echo, signals on (Ctrl-C raises the interrupt,
//   Ctrl-Z stops the program);
// - key mode: as program mode with signals off, so Ctrl-C is read as the byte 3 and
//   Ctrl-Z as 26;
// - line mode: the input settings of program mode, for the program's own line editor
//   (which also turns the terminal's autowrap off while it edits).
// Every mode reads byte by byte (VMIN 1, VTIME 0) and has flow control off, so Ctrl-S and
// Ctrl-Q are keys like any other and never freeze the screen.
//
// Once the session has saved the settings found at the start, every mode is derived from
// them and the mode in force is noted, so that the stop and continue handlers can put the
// found settings back and the mode in force again (async-signal-safe). Without a saved
// session the temporary modes change the settings found at the time and put them back.
#pragma once

#include <termios.h>

namespace platform::posix {

enum class InputMode { kProgram = 0, kKey = 1, kLine = 2 };

void ToProgramMode(termios& settings);
void ToKeyMode(termios& settings);

// Saves the settings of standard input once, when it is a terminal.
void SaveOriginalSettings();
bool OriginalSettingsSaved();

// Puts the saved settings back (async-signal-safe; nothing when none were saved).
void ApplyOriginalSettings();

// Notes `mode` as the mode in force and sets it (when settings were saved).
void EnterMode(InputMode mode);

// The mode in force, and setting it again after the terminal was handed back
// (async-signal-safe).
InputMode CurrentMode();
void ApplyCurrentMode();

// Switches standard input into a mode for the life of the object and then back to the
// mode it found. Does nothing when standard input is not a terminal.
class TemporaryInputMode {
 public:
  explicit TemporaryInputMode(InputMode mode);
  ~TemporaryInputMode();
  TemporaryInputMode(const TemporaryInputMode&) = delete;
  TemporaryInputMode& operator=(const TemporaryInputMode&) = delete;

 private:
  InputMode previous_ = InputMode::kProgram;
  bool inSession_ = false;
  bool active_ = false;
  termios found_{};
};

}  // namespace platform::posix

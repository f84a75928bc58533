// The terminal's settings for the run and every way out of the program: the settings found
// at start are put back, with the normal colours, however the program ends.
#include "platform/terminal_session.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <termios.h>
#include <unistd.h>

#include "platform/console.h"
#include "platform/escape_sequences.h"
#include "platform/posix/output_mode.h"
#include "platform/posix/terminal_modes.h"

namespace platform {
namespace {

termios original{};
volatile std::sig_atomic_t originalSaved = 0;
volatile std::sig_atomic_t restored = 0;
volatile std::sig_atomic_t exitHookInstalled = 0;

// Async-signal-safe: write() of a constant text; the result is of no use here.
void WriteText(const char* text) {
  const ssize_t ignored = write(STDOUT_FILENO, text, std::strlen(text));
  (void)ignored;
}

void RestoreAtExit() {
  std::cout.flush();
  RestoreTerminal();
}

void OnEndingSignal(int) {
  RestoreTerminal();
  EndProgramFromSignal();
}

void Handle(int signalNumber, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  sigaction(signalNumber, &action, nullptr);
}

void SaveOriginalSettings() {
  if (originalSaved != 0) return;
  if (tcgetattr(STDIN_FILENO, &original) == 0) originalSaved = 1;
}

void EnterProgramMode() {
  if (originalSaved == 0) return;
  termios wanted = original;
  posix::ToProgramMode(wanted);
  tcsetattr(STDIN_FILENO, TCSANOW, &wanted);
}

}  // namespace

void StartTerminalSession() {
  posix::NoteOutputKind();
  SaveOriginalSettings();
  restored = 0;
  // Every way out is in place before the terminal's settings change.
  Handle(SIGTERM, OnEndingSignal);
  Handle(SIGHUP, OnEndingSignal);
  if (exitHookInstalled == 0) {
    exitHookInstalled = 1;
    std::atexit(RestoreAtExit);
  }
  EnterProgramMode();
}

void RestoreTerminal() {
  if (restored != 0) return;
  restored = 1;
  if (originalSaved != 0) tcsetattr(STDIN_FILENO, TCSANOW, &original);
  if (posix::EscapesOnInSignal()) {
    WriteText(escapes::kNormalColours);
    WriteText(escapes::kShowCursor);
  }
}

void EndProgram() {
  EndFrame();
  std::cout.flush();
  RestoreTerminal();
  std::exit(0);
}

void InstallInterruptHandler(void (*handler)(int)) { Handle(SIGINT, handler); }

void EndProgramFromSignal() { _exit(0); }

}  // namespace platform

// The terminal's settings for the run and every way out of the program: the settings found
// at start are put back, with the normal colours, however the program ends.
#include "platform/terminal_session.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <unistd.h>

#include "platform/console.h"
#include "platform/escape_sequences.h"
#include "platform/posix/hang_up.h"
#include "platform/posix/job_control.h"
#include "platform/posix/output_mode.h"
#include "platform/posix/screen_change.h"
#include "platform/posix/terminal_handover.h"
#include "platform/posix/terminal_modes.h"
#include "platform/posix/wake_up.h"

namespace platform {
namespace {

volatile std::sig_atomic_t restored = 0;
volatile std::sig_atomic_t exitHookInstalled = 0;

// Async-signal-safe: write() of a constant text; the result is of no use here (a hung-up
// terminal refuses it at once).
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

}  // namespace

namespace posix {

void HandTerminalBack() {
  ApplyOriginalSettings();
  if (!EscapesOnInSignal()) return;
  WriteText(escapes::kEndSynchronizedUpdate);
  WriteText(escapes::kNormalColours);
  WriteText(escapes::kShowCursor);
  if (CurrentMode() == InputMode::kLine) WriteText(escapes::kAutowrapOn);
  // The shell's screen comes back as it was.
  if (UseAlternateScreen()) WriteText(escapes::kLeaveAlternateScreen);
}

void TakeTerminalAgain() {
  if (restored != 0) return;
  ApplyCurrentMode();
  if (!EscapesOnInSignal()) return;
  if (UseAlternateScreen()) WriteText(escapes::kEnterAlternateScreen);
  if (CurrentMode() == InputMode::kLine) WriteText(escapes::kAutowrapOff);
}

}  // namespace posix

void StartTerminalSession() {
  posix::NoteOutputKind();
  posix::SaveOriginalSettings();
  posix::OpenWakeUpPipe();
  restored = 0;
  // Every way out is in place before the terminal's settings change.
  Handle(SIGTERM, OnEndingSignal);
  Handle(SIGHUP, posix::OnHangUpSignal);
  if (exitHookInstalled == 0) {
    exitHookInstalled = 1;
    std::atexit(RestoreAtExit);
  }
  posix::WatchWindowSize();
  posix::InstallJobControl();
  posix::EnterMode(posix::InputMode::kProgram);
  if (posix::UseAlternateScreen()) WriteText(escapes::kEnterAlternateScreen);
}

void RestoreTerminal() {
  if (restored != 0) return;
  restored = 1;
  posix::HandTerminalBack();
  // Without an alternate screen: a cleared screen, the cursor on a fresh line.
  if (posix::EscapesOnInSignal() && !posix::UseAlternateScreen()) {
    WriteText(escapes::kHomeAndErase);
  }
}

void EndProgram(int status) {
  EndFrame();
  std::cout.flush();
  RestoreTerminal();
  std::exit(status);
}

void InstallInterruptHandler(void (*handler)(int)) { Handle(SIGINT, handler); }

void EndProgramFromSignal(int status) { _exit(status); }

}  // namespace platform

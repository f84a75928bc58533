// The console's state for the length of the run, and every way out of the program.
//
// The console's input mode, output mode, text attribute and colour table are saved once at
// the start and put back on every way out. The program draws in a screen buffer of its
// own (screen_buffer.h), and the buffer found at the start, the shell's screen, is the
// active one again on every way out. Ctrl-C and Ctrl-Break, closing the console
// window, logging off and shutting down reach the program as console control events on a
// thread of their own; each ends the program with status 0 after the console is restored.
// While hang-ups are deferred, the last three first wait for the program to clean up.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "platform/console.h"
#include "platform/terminal_session.h"
#include "platform/win/console_characters.h"
#include "platform/win/console_colours.h"
#include "platform/win/console_handles.h"
#include "platform/win/console_palette.h"
#include "platform/win/console_window.h"
#include "platform/win/hang_up.h"
#include "platform/win/screen_buffer.h"

namespace platform {
namespace {

// What the console looked like before the program changed it. The attribute stays the
// console's normal one when it cannot be read.
struct SavedConsole {
  bool haveInput = false;
  DWORD inputMode = 0;
  bool haveOutput = false;
  DWORD outputMode = 0;
  WORD attributes = kAttributeNormal;
};

SavedConsole saved;
volatile LONG started = 0;
void (*volatile interruptHandler)(int) = nullptr;

void SaveConsole() {
  if (HANDLE input = win::ConsoleInput()) {
    saved.haveInput = GetConsoleMode(input, &saved.inputMode) != 0;
  }
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (HANDLE output = win::ConsoleOutput()) {
    saved.haveOutput = GetConsoleMode(output, &saved.outputMode) != 0 &&
                       GetConsoleScreenBufferInfo(output, &info) != 0;
    if (saved.haveOutput) {
      saved.attributes = info.wAttributes;
    }
  }
}

// Keystrokes are read one by one without echo; Ctrl-C stays an interrupt while the
// program polls the keyboard (the key read turns it off for its own duration). Changes of
// the buffer's size are reported among the keys, so that a wait notices them.
void EnterProgramMode() {
  if (HANDLE input = win::ConsoleInput(); input != nullptr && saved.haveInput) {
    const DWORD lineEditing = ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT;
    SetConsoleMode(input,
                   (saved.inputMode & ~lineEditing) | ENABLE_PROCESSED_INPUT | ENABLE_WINDOW_INPUT);
  }
}

// Runs on the console's own thread. Ctrl-C goes to the program's interrupt handler when
// one is installed; a hang-up waits for the program's clean-up while deferred; every
// event then ends the program.
BOOL WINAPI OnConsoleEvent(DWORD event) {
  if (event == CTRL_C_EVENT && interruptHandler != nullptr) {
    interruptHandler(SIGINT);
  }
  if (win::IsHangUpEvent(event)) {
    win::OnHangUpEvent();
  }
  RestoreTerminal();
  EndProgramFromSignal();
}

}  // namespace

void StartTerminalSession() {
  if (InterlockedExchange(&started, 1) != 0) {
    return;
  }
  win::PrepareHangUps();
  SaveConsole();
  win::NoteColours(saved.attributes);
  // Every way out is in place before the console changes.
  SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
  EnterProgramMode();
  win::EnterProgramBuffer();
  win::WriteCharactersToConsole();
  // The colour table of the program's buffer (on some consoles the whole console's).
  if (!win::NoColours()) win::UseProgramPalette();
  win::NoteWindowSize();
}

void RestoreTerminal() {
  if (started == 0) {
    return;
  }
  if (HANDLE input = win::ConsoleInput(); input != nullptr && saved.haveInput) {
    SetConsoleMode(input, saved.inputMode);
  }
  win::RestorePalette();
  win::LeaveProgramBuffer();
  if (HANDLE output = win::ConsoleOutput(); output != nullptr && saved.haveOutput) {
    SetConsoleMode(output, saved.outputMode);
    SetConsoleTextAttribute(output, saved.attributes);
  }
}

void EndProgram(int status) {
  std::cout.flush();
  std::fflush(nullptr);
  RestoreTerminal();
  win::SignalProgramEnd();
  std::exit(status);
}

// The C runtime's signal() delivers Ctrl-C as SIGINT too; the console event handler
// above covers the case where the runtime passes the event on.
void InstallInterruptHandler(void (*handler)(int)) {
  interruptHandler = handler;
  std::signal(SIGINT, handler);
}

// Ends at once without running the C runtime's exit work, which could wait for a lock
// that the interrupted main thread holds. Every message line is flushed when written, so
// nothing is lost.
void EndProgramFromSignal(int status) {
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(status));
  ExitProcess(static_cast<UINT>(status));
}

}  // namespace platform

// Hang-ups: the terminal was closed (SIGHUP) or the keyboard's input ended.
//
// By default a hang-up ends the program at once with status 0. While hang-ups are
// deferred (DeferHangUp, terminal_session.h) it is only noted: HangUpPending turns true,
// the waits end, key reads report no key, and a watchdog ends the program anyway after
// kWatchdogSeconds, in case the loop never gets to ending it.
#pragma once

namespace platform::posix {

inline constexpr unsigned kWatchdogSeconds = 4;

// The handler of SIGHUP; installed by the session.
void OnHangUpSignal(int signalNumber);

// The key reader met the end of its input. Ends the program, or, while hang-ups are
// deferred, notes one and returns.
void MeetEndOfInput();

}  // namespace platform::posix

// Stopping and continuing (Ctrl-Z and fg): the program never runs on a terminal in the
// shell's settings, and never leaves the shell its own.
//
// On the stop signal the terminal is handed back as it was found, and then the program
// stops for real. On continuing, the terminal is taken again in the mode in force at the
// stop (program, key or line mode) and the screen change is raised, so the current screen
// is drawn again. While the program runs in the background (after bg) the terminal is
// left alone until it is in the foreground again.
#pragma once

namespace platform::posix {

// Installs the handlers of SIGTSTP and SIGCONT. A stop signal ignored at the start (a
// shell without job control) stays ignored.
void InstallJobControl();

}  // namespace platform::posix

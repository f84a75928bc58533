// The console window's size as the program last drew for it. A change is found by
// comparing the window's size now with it; buffer-size events only end a wait early so
// that the comparison comes at once. And the screen's epoch (console.h).
#pragma once

namespace platform::win {

// Notes the window's size now, as the size the screen is drawn for.
void NoteWindowSize();

// True while the window's size differs from the one last noted (TakeScreenChange,
// console.h, notes it), or a redraw was asked for (RaiseScreenChange).
bool ScreenChangeWaiting();

// Asks for the screen to be drawn again, as a change of the window's size does (Ctrl-L).
void RaiseScreenChange();

// The screen may show something else than was drawn (ScreenEpoch, console.h).
void NewScreenEpoch();

}  // namespace platform::win

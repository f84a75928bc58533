// The keyboard check of the host and spectator loops: B, b, Q or q leaves; every other
// key is swallowed.
#pragma once

// True for the codes that leave hosting or watching, compared by their low eight bits.
bool IsLeaveKey(int code);

// Reads the keystroke waiting at the keyboard, if there is one, and tells whether it
// leaves. Never waits. An arrow or function key, which arrives as a lead code and a
// second code, is swallowed whole, so that its second code (Page Down gives the code of
// "Q", F8 that of "B") is never taken for a letter.
bool LeaveKeyPressed();

// The two live screens, the host screen and the spectator's scoreboard, and how they are
// left: B, b, Q or q takes the user back to the main menu; every other key is swallowed.
// Both loops look at the keyboard once a pass, every kPollMillis, and never wait for it.
#pragma once

// The hint that both screens show.
inline constexpr const char* kLeaveHint = "Press B to go back to the main menu.";

// How long a pass of the host and spectator loops sleeps before it looks again.
inline constexpr int kPollMillis = 25;

// True for the codes that leave hosting or watching, compared by their low eight bits.
bool IsLeaveKey(int code);

// Reads the keystroke waiting at the keyboard, if there is one, and tells whether it
// leaves. Never waits. An arrow or function key, which arrives as a lead code and a
// second code, is swallowed whole, so that its second code (Page Down gives the code of
// "Q", F8 that of "B") is never taken for a letter.
bool LeaveKeyPressed();

// The game number that a spectator types at the prompt, read from one line of typing.
#pragma once

#include <string>

// True when the line holds nothing but blanks. Such a line is no entry: the prompt keeps
// waiting for the number, as it would across line breaks.
bool IsBlankEntry(const std::string& line);

// The game number in a line: blanks, decimal digits, blanks. A line of any other form (a
// sign, letters, extra words), 0, or a number outside the range of int gives 0: not a
// game number.
int GameNumberFromEntry(const std::string& line);

// True when the line is one of the keys that leave the prompt for the menu (B or Q, either
// case, or Esc), alone between blanks.
bool IsLeaveEntry(const std::string& line);

// The entry without its leading and closing blanks, as it is told back.
std::string EntryShown(const std::string& line);

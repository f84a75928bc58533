// The game number that a spectator types at the prompt, read from one line of typing.
#pragma once

#include <string>

// True when the line holds nothing but blanks. Such a line is no entry: the prompt keeps
// waiting for the number, as it would across line breaks.
bool IsBlankEntry(const std::string& line);

// The whole number in a line: blanks, an optional sign, decimal digits, blanks. A line of
// any other form, or a number outside the range of int, gives 0, a number that watches
// nothing.
int GameNumberFromEntry(const std::string& line);

// The console's text as characters: the program's text is UTF-8, and std::cout hands it to
// the console as the characters it is (UTF-16, through WriteConsoleW), so that names
// outside ASCII show as their letters whatever the console's code page.
//
// Rules:
// - Only while standard output is a console; a file or a pipe gets the bytes as they are.
// - A character cut between two writes is held until its last byte comes.
// - A flush of std::cout hands over everything whole that it holds, before the console
//   functions that place the cursor or set colours act.
#pragma once

namespace platform::win {

// Points std::cout at the console, when standard output is one. Done once.
void WriteCharactersToConsole();

// True once std::cout hands the console characters.
bool ConsoleGetsCharacters();

}  // namespace platform::win

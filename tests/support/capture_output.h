// What the program's console operations write, captured for tests: the text and the
// escape sequences of colours, cursor moves and clearing, as one string.
#pragma once

#include <functional>
#include <string>

namespace testsupport {

// Runs `draw` with the console's escape sequences forced on and std::cout captured;
// returns everything it wrote.
std::string CaptureOutput(const std::function<void()>& draw);

}  // namespace testsupport

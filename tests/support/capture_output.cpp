// Capturing std::cout with the console's escape sequences forced on.
#include "support/capture_output.h"

#include <iostream>
#include <sstream>

#include "platform/console.h"

namespace testsupport {

std::string CaptureOutput(const std::function<void()>& draw) {
  std::ostringstream captured;
  std::streambuf* previous = std::cout.rdbuf(captured.rdbuf());
  platform::ForceEscapes(true);
  draw();
  std::cout.flush();
  platform::ForceEscapes(false);
  std::cout.rdbuf(previous);
  return captured.str();
}

}  // namespace testsupport

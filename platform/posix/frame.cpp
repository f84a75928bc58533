// Frames: a redraw collected in memory and handed to the terminal in one write, inside
// the terminal's synchronized-update mode, so the screen never shows half a redraw.
#include <iostream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "platform/console.h"
#include "platform/escape_sequences.h"
#include "platform/posix/fd_io.h"
#include "platform/posix/output_mode.h"

namespace platform {
namespace {

struct Frame {
  std::stringbuf buffer;
  std::streambuf* terminal = nullptr;  // std::cout's own buffer while a frame is open
};

Frame& TheFrame() {
  static Frame frame;
  return frame;
}

std::string Wrapped(const std::string& text) {
  if (!posix::EscapesOn()) return text;
  return escapes::kBeginSynchronizedUpdate + text + escapes::kEndSynchronizedUpdate;
}

}  // namespace

void BeginFrame() {
  Frame& frame = TheFrame();
  if (frame.terminal != nullptr) return;
  std::cout.flush();
  frame.buffer.str(std::string());
  frame.terminal = std::cout.rdbuf(&frame.buffer);
}

void EndFrame() {
  Frame& frame = TheFrame();
  if (frame.terminal == nullptr) return;
  std::cout.rdbuf(frame.terminal);
  frame.terminal = nullptr;
  const std::string drawn = frame.buffer.str();
  frame.buffer.str(std::string());
  if (drawn.empty()) return;
  const std::string text = Wrapped(drawn);
  posix::WriteAll(STDOUT_FILENO, text.data(), text.size());
}

}  // namespace platform

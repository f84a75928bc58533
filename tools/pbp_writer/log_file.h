// play.log as the stand-in football program writes it: started afresh, or appended to.
// Every write opens the file, writes one piece whole, flushes and closes it, so a reader
// never waits on the writer and sees whole paragraphs.
#pragma once

#include <string>

namespace tools {

// Replaces the file's content with `bytes` (fresh == true) or appends them. False when
// the file cannot be opened or written.
bool WritePiece(const std::string& path, const std::string& bytes, bool fresh);

}  // namespace tools

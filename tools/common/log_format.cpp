// Joining paragraphs into a log text and cutting a log text into its paragraphs.
#include "common/log_format.h"

namespace tools {

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += kLineEnd;
    text += lines[i];
  }
  return text;
}

std::string LogChunk(const std::vector<std::string>& paragraphs, std::size_t index) {
  // The chunk before has already ended its last line, so one more line end makes the blank line:
  // "A" and "B" give "A\r\n" and "\r\nB\r\n". An index past the end throws from at().
  std::string chunk = index == 0 ? "" : kLineEnd;
  chunk += paragraphs.at(index);
  chunk += kLineEnd;
  return chunk;
}

std::string JoinLog(const std::vector<std::string>& paragraphs) {
  std::string text;
  for (std::size_t i = 0; i < paragraphs.size(); ++i) text += LogChunk(paragraphs, i);
  return text;
}

std::vector<std::string> SplitLog(const std::string& text) {
  std::vector<std::string> paragraphs;
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    // A last line without a line end still counts; `start` then becomes size + 1, which ends the
    // loop.
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) {
      // The check keeps several empty lines in a row, or empty lines at the top, from adding empty
      // paragraphs.
      if (!lines.empty()) paragraphs.push_back(JoinLines(lines));
      lines.clear();
    } else {
      lines.push_back(line);
    }
    start = end + 1;
  }
  // Text that does not end in an empty line still has its last paragraph collected here.
  if (!lines.empty()) paragraphs.push_back(JoinLines(lines));
  return paragraphs;
}

}  // namespace tools

// The layout of a play-by-play log as the football program writes it: paragraphs
// separated by exactly one blank line, CR LF line ends, the newest paragraph last, and
// the file ending in a single line end.
//
// A paragraph is held as its text with CR LF between its lines and no line end after
// the last one.
#pragma once

#include <string>
#include <vector>

namespace tools {

inline constexpr const char* kLineEnd = "\r\n";

// Joins lines into one paragraph text.
std::string JoinLines(const std::vector<std::string>& lines);

// The whole log text of the paragraphs.
std::string JoinLog(const std::vector<std::string>& paragraphs);

// The bytes that appending paragraph `index` adds to a log that holds the ones before
// it: the first paragraph with its line end, every later one with the blank line before.
// Concatenating the chunks of all paragraphs gives JoinLog.
std::string LogChunk(const std::vector<std::string>& paragraphs, std::size_t index);

// The paragraphs of a log text. Lines may end in LF or CR LF; one or more empty lines
// end a paragraph; a line holding only blanks is not empty. JoinLog(SplitLog(t)) == t
// for every text in the layout above.
std::vector<std::string> SplitLog(const std::string& text);

}  // namespace tools

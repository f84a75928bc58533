// The plays before the newest one, for the rows below the play text on a tall terminal:
// read from the last kEarlierPlaysBytes of the log, so that a refresh costs the same
// whatever the log holds.
//
// Rules:
// - The bytes are split into paragraphs as the scoreboard splits a log
//   (paragraph_splitter.h); the first paragraph of bytes that begin in the middle of the
//   log is only the end of one and is not taken.
// - Of the paragraphs, the plays (situation.h) are taken, newest first, each as its play
//   text (the paragraph cut before "That", as the scoreboard's play text) without the line
//   feeds at its end, cut to kPlayTextLimit characters, as shown (shown_letters.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace pbp {

// How much of a log's end is read for the plays before the newest: some hundred plays
// with their situations, more than the tallest terminal shows.
inline constexpr std::size_t kEarlierPlaysBytes = 64 * 1024;

// The plays in `tail`, newest first; `tailOffset` is where its first byte stands in the
// log (0 for the log's first byte).
std::vector<std::string> PlaysInTail(std::string_view tail, std::uint64_t tailOffset);

// The last `bytes` bytes of a stream open for reading, and in `offset` where they begin.
// Empty when the stream cannot be positioned or read.
std::string ReadTail(std::istream& stream, std::size_t bytes, std::uint64_t& offset);

}  // namespace pbp

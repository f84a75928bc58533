// The plain cut of a log into its newest blocks: byte by byte from the start. A block
// switch happens on the printable character after exactly two line feeds.
#include <streambuf>

#include "pbp/block_extractor.h"
#include "pbp/byte_filter.h"

LogBlocks ExtractLastBlockForward(std::istream& stream) {
  LogBlocks blocks;
  int newlines = 0;
  std::streambuf* source = stream.rdbuf();
  if (source == nullptr) return blocks;
  // A read error ends the loop as the end of the file does.
  for (;;) {
    std::streambuf::int_type next;
    try {
      next = source->sbumpc();
    } catch (...) {
      break;
    }
    if (std::streambuf::traits_type::eq_int_type(next, std::streambuf::traits_type::eof())) break;
    const auto byte = static_cast<unsigned char>(std::streambuf::traits_type::to_char_type(next));
    if (pbp::IsPrintable(byte)) {
      if (newlines == 2) {
        blocks.earlier = std::move(blocks.previous);
        blocks.previous = std::move(blocks.last);
        blocks.last.clear();
      }
      newlines = 0;
      blocks.last.push_back(static_cast<char>(byte));
    } else if (byte == pbp::kLineFeed) {
      ++newlines;
      blocks.last.push_back(static_cast<char>(byte));
    }
  }
  return blocks;
}

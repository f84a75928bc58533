// The plain cut of a log into its newest blocks: byte by byte from the start. A block
// switch happens on the printable character after exactly two line feeds; the letters
// dropped after the last of them go with the new block.
#include <streambuf>

#include "pbp/block_extractor.h"
#include "pbp/byte_filter.h"

LogBlocks ExtractLastBlockForward(std::istream& stream) {
  LogBlocks blocks;
  pbp::LetterReader reader;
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
      reader.End(blocks.letters.last);
      if (newlines == 2) {
        blocks.earlier = std::move(blocks.previous);
        blocks.previous = std::move(blocks.last);
        blocks.last.clear();
        blocks.letters.earlier = std::move(blocks.letters.previous);
        pbp::ShownLetters leading = blocks.letters.last.TakeFrom(blocks.previous.size());
        blocks.letters.previous = std::move(blocks.letters.last);
        blocks.letters.last = std::move(leading);
      }
      newlines = 0;
      blocks.last.push_back(static_cast<char>(byte));
    } else if (byte == pbp::kLineFeed) {
      reader.End(blocks.letters.last);
      ++newlines;
      blocks.last.push_back(static_cast<char>(byte));
    } else {
      reader.TakeDropped(byte, blocks.last.size(), blocks.letters.last);
    }
  }
  reader.End(blocks.letters.last);
  return blocks;
}

// Splitting a log into its paragraphs in one forward pass, with memory that does not grow
// with the log: the blank-line rule of block_extractor.h applied as the bytes arrive.
//
// Bytes may be fed in pieces of any size; the paragraphs come out exactly as the plain
// forward cut makes its blocks: dropped bytes removed, a paragraph ended by the printable
// character that follows exactly two line feeds, the two line feeds kept at its end.
// A paragraph longer than kParagraphLimit keeps only its last kParagraphLimit characters.
//
// The bytes need not begin at the log's first byte (the end of a published log, say).
// Then the first paragraph is only the end of one, and a split needs a printable
// character before its two line feeds: the line feeds at the start might follow more.
//
// Each paragraph keeps the letters the filter dropped, as the cut's blocks do
// (shown_letters.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "pbp/block_extractor.h"

namespace pbp {

// One paragraph, as a block of the cut.
struct Paragraph {
  std::string text;
  ShownLetters letters = {};
  // Where the paragraph begins in the log: its first printable character, or the first
  // byte fed for the first paragraph.
  std::uint64_t offset = 0;
  // False for the first paragraph of bytes that begin in the middle of a log: its start
  // was never seen.
  bool fromStart = true;
};

class ParagraphSplitter {
 public:
  // `offset` is where the first byte fed stands in the log: 0 when it is the log's first.
  explicit ParagraphSplitter(std::uint64_t offset = 0, std::size_t limit = kParagraphLimit);

  // Feeds the next bytes of the log; every paragraph that they complete is handed to
  // `done`, oldest first.
  void Feed(std::string_view bytes, const std::function<void(Paragraph&&)>& done);

  // The newest paragraph, running to the end of what was fed (empty text when nothing
  // was). The splitter is used up.
  Paragraph Finish();

 private:
  void Keep(std::string_view run);
  Paragraph TakeCurrent();

  std::size_t limit_;
  bool atLogStart_;
  std::uint64_t position_;  // offset in the log of the next byte fed
  Paragraph current_;
  LetterReader reader_;
  int lineFeeds_ = 0;  // line feeds since the last printable character
  bool sawPrintable_ = false;
};

}  // namespace pbp

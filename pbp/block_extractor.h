// Cutting a log into its newest paragraphs: the "last block", the "previous block" and
// the one before that.
//
// Only printable ASCII (0x20 to 0x7E) and line feeds carry meaning; every other byte is
// dropped before anything else looks at it. A new block starts on a printable character
// that follows exactly two line feeds (dropped bytes between them do not count); three
// or more line feeds in a row do not split. The last block runs to the end of the file,
// trailing line feeds included; every earlier block ends with the two line feeds that
// closed it. A block the log does not have is empty.
//
// The cut is bounded: a refresh costs the same whatever the log holds. The file is read
// backwards from its end, and each block is looked for within the last kParagraphLimit
// bytes before its end. A block whose start is not found there is read from those bytes
// only (its last part), and nothing before it is read. So a log of huge paragraphs, or
// of one paragraph with no blank line at all, is read from its last 4 KiB.
//
// Beside each block's filtered text, the letters the filter dropped are kept for the
// screens (shown_letters.h); no rule reads them.
#pragma once

#include <cstddef>
#include <fstream>
#include <istream>
#include <optional>
#include <string>

#include "pbp/shown_letters.h"

// The dropped letters of each block, for its shown text.
struct BlockLetters {
  pbp::ShownLetters last;
  pbp::ShownLetters previous;
  pbp::ShownLetters earlier;
};

// The newest paragraphs of a log, which the readers search.
struct LogBlocks {
  std::string last;
  std::string previous;
  std::string earlier = {};  // the block before the previous one
  BlockLetters letters = {};
};

// Opens the named file for binary reading on `stream` (not yet open). True when it is
// open, positioned at its first byte; false (stream left unopened) when it cannot be.
bool FileExists(std::string fileName, std::ifstream& stream);

// Cuts the newest blocks out of a stream opened by FileExists and closes it. Reads only
// the end of the file: backwards, chunk by chunk, until the earlier block's start is
// certain or a block runs past its limit, so its cost does not depend on the log.
LogBlocks ExtractLastBlock(std::ifstream& stream);

// The same cut made the plain way, byte by byte from the first byte to the last, with no
// limit. It is the definition that ExtractLastBlock must match byte for byte on logs
// whose newest blocks are within the limit, kept for checking it.
LogBlocks ExtractLastBlockForward(std::istream& stream);

namespace pbp {

// Bytes that ExtractLastBlock reads at most per step backwards from the end of the file:
// enough for the newest paragraphs of a usual log in one step. No step reads further
// back than the limit of the block looked for.
inline constexpr std::size_t kBackwardChunkSize = 16 * 1024;

// The most bytes of the file that one block is looked for in, counted back from its end.
// A football program's paragraph is a few hundred bytes at most (the longest of the
// sample games has 163), so 4 KiB cuts no real paragraph, and it holds a play text as
// long as a screen can show (value_limits.h). The readers' rules look at all of a block
// (each quarter word is searched for in the whole rest of it), so the limit sets what a
// refresh of a broken log costs: at 4 KiB, a log with no paragraph break, or one huge
// paragraph, is read in about one and a half times the time of a small log
// (bench/refresh_bench.cpp); at 8 KiB it was about twice, at 64 KiB some 25 times. A
// larger limit would only add time on logs that are broken.
inline constexpr std::size_t kParagraphLimit = 4 * 1024;

// How a cut reads: the size of each step backwards and the limit of one block. Checks use
// small values to make chunk boundaries and limits fall anywhere in a log.
struct CutLimits {
  std::size_t chunkSize = kBackwardChunkSize;
  std::size_t paragraphLimit = kParagraphLimit;
};

// ExtractLastBlock with the chunk size as a parameter.
LogBlocks ExtractLastBlockInChunks(std::ifstream& stream, std::size_t chunkSize);

// ExtractLastBlock with both sizes as parameters (a zero size counts as the default).
LogBlocks ExtractLastBlockWithin(std::ifstream& stream, CutLimits limits);

// Opens the named log and cuts its blocks, or nothing when the file cannot be opened: the
// one read of the log that a refresh makes (scoreboard_reading.h).
std::optional<LogBlocks> ReadLogBlocks(const std::string& fileName);

}  // namespace pbp

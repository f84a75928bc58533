// Cutting a log into its last two paragraphs, the "last block" and the "previous block".
//
// Only printable ASCII (0x20 to 0x7E) and line feeds carry meaning; every other byte is
// dropped before anything else looks at it. A new block starts on a printable character
// that follows exactly two line feeds (dropped bytes between them do not count); three
// or more line feeds in a row do not split. The last block runs to the end of the file,
// trailing line feeds included; the previous block ends with the two line feeds that
// closed it, and is empty when the log never splits.
#pragma once

#include <cstddef>
#include <fstream>
#include <istream>
#include <optional>
#include <string>

// The two paragraphs that every reader searches.
struct LogBlocks {
  std::string last;
  std::string previous;
};

// Opens the named file for binary reading on `stream` (not yet open). True when it is
// open, positioned at its first byte; false (stream left unopened) when it cannot be.
bool FileExists(std::string fileName, std::ifstream& stream);

// Cuts the last and previous block out of a stream opened by FileExists and closes it.
// Reads only the end of the file: backwards, chunk by chunk, until the previous block's
// start is certain, so its cost depends on the last two paragraphs and not on the log.
LogBlocks ExtractLastBlock(std::ifstream& stream);

// The same cut made the plain way, byte by byte from the first byte to the last. It is
// the definition that ExtractLastBlock must match byte for byte, kept for checking it,
// and the fallback when a stream cannot be read backwards.
LogBlocks ExtractLastBlockForward(std::istream& stream);

namespace pbp {

// Bytes that ExtractLastBlock reads per step backwards from the end of the file: enough
// for the last two paragraphs of a usual log in one step.
inline constexpr std::size_t kBackwardChunkSize = 16 * 1024;

// ExtractLastBlock with the chunk size as a parameter, so that checks can make chunk
// boundaries fall anywhere in a log.
LogBlocks ExtractLastBlockInChunks(std::ifstream& stream, std::size_t chunkSize);

// Opens the named log and cuts its blocks, or nothing when the file cannot be opened: the
// one read of the log that a refresh makes (scoreboard_reading.h).
std::optional<LogBlocks> ReadLogBlocks(const std::string& fileName);

}  // namespace pbp

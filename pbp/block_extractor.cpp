// Opening a log and cutting its last two blocks by reading it backwards from its end.
//
// The backward scan looks at the filtered bytes newest first. A block starts at a
// printable character whose run of line feeds just before it (in file order) has exactly
// two members and is itself preceded by a printable character or by the start of the
// file. Reading newest first, that run is complete when the next printable character (or
// the start of the file) is reached, so each block start is certain as soon as it is
// found, and the scan stops at the second one: the start of the previous block.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "pbp/block_extractor.h"
#include "pbp/byte_filter.h"

namespace {

// Collects the filtered bytes newest first and notes where the last two blocks begin.
class BackwardScanner {
 public:
  // Takes the next byte towards the start of the file. True once both block starts are
  // known and nothing further back can change the result.
  bool Feed(unsigned char byte) {
    if (pbp::IsPrintable(byte)) {
      if (laterPrintable_ && lineFeeds_ == 2) starts_.push_back(*laterPrintable_);
      laterPrintable_ = reversed_.size();
      lineFeeds_ = 0;
      reversed_.push_back(static_cast<char>(byte));
    } else if (byte == pbp::kLineFeed) {
      ++lineFeeds_;
      reversed_.push_back(static_cast<char>(byte));
    }
    return starts_.size() == 2;
  }

  // The start of the file was reached: it ends a line-feed run as a printable would,
  // because the count of line feeds starts at zero there.
  void ReachStart() {
    if (laterPrintable_ && lineFeeds_ == 2) starts_.push_back(*laterPrintable_);
  }

  LogBlocks Blocks() const {
    LogBlocks blocks;
    const std::size_t lastEnd = starts_.empty() ? reversed_.size() : starts_[0] + 1;
    const std::size_t previousEnd = starts_.size() < 2 ? reversed_.size() : starts_[1] + 1;
    blocks.last.assign(reversed_.rend() - static_cast<std::ptrdiff_t>(lastEnd), reversed_.rend());
    if (!starts_.empty()) {
      blocks.previous.assign(reversed_.rend() - static_cast<std::ptrdiff_t>(previousEnd),
                             reversed_.rend() - static_cast<std::ptrdiff_t>(lastEnd));
    }
    return blocks;
  }

 private:
  std::string reversed_;                      // filtered bytes, newest first
  std::optional<std::size_t> laterPrintable_; // index of the printable fed most recently
  int lineFeeds_ = 0;                         // line feeds fed since that printable
  std::vector<std::size_t> starts_;           // block starts found, newest first
};

// Reads the whole stream backwards into the scanner, or stops at the previous block's
// start. False when the stream cannot be positioned or read.
bool ScanBackwards(std::streambuf& source, std::size_t chunkSize, BackwardScanner& scanner) {
  const std::streamoff size = source.pubseekoff(0, std::ios::end, std::ios::in);
  if (size < 0) return false;
  std::vector<char> chunk(chunkSize);
  std::streamoff position = size;
  while (position > 0) {
    const std::streamoff length = std::min(static_cast<std::streamoff>(chunkSize), position);
    position -= length;
    if (source.pubseekpos(position, std::ios::in) != std::streampos(position)) return false;
    if (source.sgetn(chunk.data(), length) != length) return false;
    for (std::streamoff i = length; i-- > 0;) {
      if (scanner.Feed(static_cast<unsigned char>(chunk[static_cast<std::size_t>(i)]))) return true;
    }
  }
  scanner.ReachStart();
  return true;
}

}  // namespace

bool FileExists(std::string fileName, std::ifstream& stream) {
  stream.open(fileName, std::ios::in | std::ios::binary);
  return stream.is_open();
}

LogBlocks ExtractLastBlock(std::ifstream& stream) {
  return pbp::ExtractLastBlockInChunks(stream, pbp::kBackwardChunkSize);
}

namespace pbp {

LogBlocks ExtractLastBlockInChunks(std::ifstream& stream, std::size_t chunkSize) {
  if (chunkSize == 0) chunkSize = pbp::kBackwardChunkSize;
  LogBlocks blocks;
  std::streambuf* source = stream.rdbuf();
  BackwardScanner scanner;
  bool scanned = false;
  try {
    scanned = source != nullptr && ScanBackwards(*source, chunkSize, scanner);
  } catch (...) {
    scanned = false;
  }
  if (scanned) {
    blocks = scanner.Blocks();
  } else if (source != nullptr && source->pubseekpos(0, std::ios::in) == std::streampos(0)) {
    // A stream that cannot be read backwards is read the plain way from its start.
    stream.clear();
    blocks = ExtractLastBlockForward(stream);
  }
  stream.close();
  return blocks;
}

std::optional<LogBlocks> ReadLogBlocks(const std::string& fileName) {
  std::ifstream stream;
  if (!FileExists(fileName, stream)) return std::nullopt;
  return ExtractLastBlock(stream);
}

}  // namespace pbp

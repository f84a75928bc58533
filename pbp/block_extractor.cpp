// Opening a log and cutting its newest blocks by reading it backwards from its end.
//
// The backward scan looks at the bytes newest first. A block starts at a printable
// character whose run of line feeds just before it (in file order, dropped bytes not
// counted) has exactly two members and is itself preceded by a printable character or by
// the start of the file. Reading newest first, that run is complete when the next
// printable character (or the start of the file) is reached, so each block start is
// certain as soon as it is found. The scan ends at the start of the earliest block
// wanted, at the start of the file, or where the block being looked for runs past its
// limit; then the blocks are filtered out of the bytes read, each with its dropped letters
// (a block's start moved back over the dropped bytes just before it, which the filtered
// text does not see, so that the letters after a blank line go with the next paragraph).
#include "pbp/block_extractor.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "pbp/byte_filter.h"
#include "pbp/paragraph_splitter.h"

namespace {

using Offset = std::streamoff;

// The blocks that a cut looks for: the last, the previous and the earlier one.
constexpr std::size_t kBlocksWanted = 3;

// A block's bytes in the file: offsets begin (inclusive) to end (exclusive).
struct RawRange {
  Offset begin;
  Offset end;
};

// Finds where the newest blocks of a file begin, from its bytes fed newest first.
class BlockBounds {
 public:
  BlockBounds(Offset size, Offset limit) : size_(size), limit_(limit), end_(size) {}

  // Takes the bytes at offsets begin to end of the file, which stand just before every
  // byte taken so far. False once nothing further back can change the blocks.
  bool Scan(const char* bytes, Offset begin, Offset end) {
    for (Offset at = end; at-- > begin;) {
      if (at < Floor()) {
        CutAtFloor();
        return false;
      }
      const auto byte = static_cast<unsigned char>(bytes[at - begin]);
      if (byte == pbp::kLineFeed) {
        ++lineFeeds_;
      } else if (pbp::IsPrintable(byte)) {
        if (later_ != kNone && lineFeeds_ == 2 && !StartBlock(later_)) return false;
        lineFeeds_ = 0;
        // The rest of a run of printable characters changes nothing but the earliest one.
        const Offset floor = std::max(begin, Floor());
        if (at > floor) {
          at -= static_cast<Offset>(pbp::PrintableRunAtEnd(
              std::string_view(bytes + (floor - begin), static_cast<std::size_t>(at - floor))));
        }
        later_ = at;
      }
    }
    return true;
  }

  // The lowest offset that the block being looked for may be read from.
  Offset Floor() const { return end_ - limit_; }

  // Nothing above the floor shows where the block being looked for starts: it is read
  // from the floor on.
  void CutAtFloor() { cutAt_ = Floor(); }

  // The start of the file was reached: it ends a run of line feeds as a printable
  // character would, because the count of line feeds starts at zero there.
  void ReachStart() {
    if (later_ != kNone && lineFeeds_ == 2) StartBlock(later_);
    reachedStart_ = true;
  }

  // The blocks found, newest first: those whose start is certain, then the one cut at
  // its limit or the one that begins the file.
  std::vector<RawRange> Ranges() const {
    std::vector<RawRange> ranges;
    Offset end = size_;
    for (const Offset start : starts_) {
      ranges.push_back({start, end});
      end = start;
    }
    if (ranges.size() < kBlocksWanted) {
      if (cutAt_ != kNone) {
        ranges.push_back({cutAt_, end});
      } else if (reachedStart_) {
        ranges.push_back({0, end});
      }
    }
    return ranges;
  }

 private:
  // Notes a block start; false once every block wanted has one.
  bool StartBlock(Offset start) {
    if (starts_.size() == kBlocksWanted) return false;
    starts_.push_back(start);
    end_ = start;
    return starts_.size() < kBlocksWanted;
  }

  static constexpr Offset kNone = -1;

  Offset size_;
  Offset limit_;
  Offset end_;                  // where the block being looked for ends
  Offset later_ = kNone;        // the printable character taken most recently
  int lineFeeds_ = 0;           // line feeds taken since it
  std::vector<Offset> starts_;  // block starts found, newest first
  Offset cutAt_ = kNone;        // where the block being looked for was cut
  bool reachedStart_ = false;
};

// The bytes read so far, newest chunk first.
struct Chunk {
  Offset begin;
  std::string bytes;
};

// Appends the kept bytes of `bytes` (runs of printable characters and line feeds) to the
// text, and the letters of the dropped ones to its letters.
void AppendFiltered(std::string_view bytes, std::string& text, pbp::ShownLetters& letters,
                    pbp::LetterReader& reader) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const std::size_t run = pbp::PrintableRunAtStart(bytes.substr(i));
    if (run > 0) {
      reader.End(letters);
      text.append(bytes.substr(i, run));
      i += run;
      if (i == bytes.size()) break;
    }
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte == pbp::kLineFeed) {
      reader.End(letters);
      text.push_back('\n');
    } else {
      reader.TakeDropped(byte, text.size(), letters);
    }
    ++i;
  }
}

// The filtered bytes of a range that lies within the chunks read, and their letters.
std::string Filtered(const std::vector<Chunk>& chunks, RawRange range, pbp::ShownLetters& letters) {
  std::string text;
  text.reserve(static_cast<std::size_t>(range.end - range.begin));
  pbp::LetterReader reader;
  for (auto chunk = chunks.rbegin(); chunk != chunks.rend(); ++chunk) {
    const Offset chunkEnd = chunk->begin + static_cast<Offset>(chunk->bytes.size());
    const Offset from = std::max(range.begin, chunk->begin);
    const Offset to = std::min(range.end, chunkEnd);
    if (from >= to) continue;
    AppendFiltered(std::string_view(chunk->bytes)
                       .substr(static_cast<std::size_t>(from - chunk->begin),
                               static_cast<std::size_t>(to - from)),
                   text, letters, reader);
  }
  reader.End(letters);
  return text;
}

// The byte at an offset within the chunks read.
unsigned char ByteAt(const std::vector<Chunk>& chunks, Offset at) {
  for (const Chunk& chunk : chunks) {
    if (at >= chunk.begin) {
      return static_cast<unsigned char>(chunk.bytes[static_cast<std::size_t>(at - chunk.begin)]);
    }
  }
  return 0;
}

// Moves each block's start back over the dropped bytes just before it (within the chunks
// read, and no further than a block's limit): the letters after a blank line belong to
// the paragraph that follows it. The filtered texts do not change.
std::vector<RawRange> WithLeadingLetters(const std::vector<Chunk>& chunks,
                                         std::vector<RawRange> ranges, Offset limit) {
  if (chunks.empty()) return ranges;
  const Offset lowest = chunks.back().begin;
  for (std::size_t i = 0; i < ranges.size(); ++i) {
    Offset begin = ranges[i].begin;
    const Offset floor = std::max(lowest, ranges[i].begin - limit);
    while (begin > floor) {
      const unsigned char byte = ByteAt(chunks, begin - 1);
      if (byte == pbp::kLineFeed || pbp::IsPrintable(byte)) break;
      --begin;
    }
    ranges[i].begin = begin;
    if (i + 1 < ranges.size()) ranges[i + 1].end = begin;
  }
  return ranges;
}

LogBlocks BlocksOf(const std::vector<Chunk>& chunks, const std::vector<RawRange>& found,
                   Offset limit) {
  const std::vector<RawRange> ranges = WithLeadingLetters(chunks, found, limit);
  LogBlocks blocks;
  std::string* const slots[] = {&blocks.last, &blocks.previous, &blocks.earlier};
  pbp::ShownLetters* const letters[] = {&blocks.letters.last, &blocks.letters.previous,
                                        &blocks.letters.earlier};
  for (std::size_t i = 0; i < ranges.size() && i < kBlocksWanted; ++i) {
    *slots[i] = Filtered(chunks, ranges[i], *letters[i]);
  }
  return blocks;
}

// Reads the stream backwards, chunk by chunk, until the blocks are known. False when the
// stream cannot be positioned or read.
bool CutBackwards(std::streambuf& source, pbp::CutLimits limits, LogBlocks& blocks) {
  const Offset size = source.pubseekoff(0, std::ios::end, std::ios::in);
  if (size < 0) return false;
  BlockBounds bounds(size, static_cast<Offset>(limits.paragraphLimit));
  std::vector<Chunk> chunks;
  Offset position = size;
  bool searching = true;
  while (searching && position > 0) {
    if (position <= bounds.Floor()) {
      bounds.CutAtFloor();
      searching = false;
      continue;
    }
    // Nothing below the floor is read: a block start found lowers it.
    const Offset length = std::min(static_cast<Offset>(limits.chunkSize),
                                   position - std::max(Offset{0}, bounds.Floor()));
    position -= length;
    Chunk& chunk =
        chunks.emplace_back(Chunk{position, std::string(static_cast<std::size_t>(length), '\0')});
    if (source.pubseekpos(position, std::ios::in) != std::streampos(position)) return false;
    if (source.sgetn(chunk.bytes.data(), length) != length) return false;
    searching = bounds.Scan(chunk.bytes.data(), position, position + length);
  }
  if (searching) bounds.ReachStart();
  blocks = BlocksOf(chunks, bounds.Ranges(), static_cast<Offset>(limits.paragraphLimit));
  return true;
}

// The cut of a stream that cannot be read backwards: forward through the whole stream,
// keeping the newest paragraphs only.
LogBlocks CutForwards(std::istream& stream, std::size_t limit) {
  pbp::ParagraphSplitter splitter(0, limit);
  LogBlocks blocks;
  const auto keep = [&blocks](pbp::Paragraph&& paragraph) {
    blocks.earlier = std::move(blocks.previous);
    blocks.previous = std::move(paragraph.text);
    blocks.letters.earlier = std::move(blocks.letters.previous);
    blocks.letters.previous = std::move(paragraph.letters);
  };
  std::string chunk(pbp::kBackwardChunkSize, '\0');
  while (stream.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) ||
         stream.gcount() > 0) {
    splitter.Feed(std::string_view(chunk.data(), static_cast<std::size_t>(stream.gcount())), keep);
  }
  pbp::Paragraph last = splitter.Finish();
  blocks.last = std::move(last.text);
  blocks.letters.last = std::move(last.letters);
  return blocks;
}

// A zero size means the default.
pbp::CutLimits Sane(pbp::CutLimits limits) {
  if (limits.chunkSize == 0) limits.chunkSize = pbp::kBackwardChunkSize;
  if (limits.paragraphLimit == 0) limits.paragraphLimit = pbp::kParagraphLimit;
  return limits;
}

}  // namespace

bool FileExists(std::string fileName, std::ifstream& stream) {
  stream.open(fileName, std::ios::in | std::ios::binary);
  return stream.is_open();
}

LogBlocks ExtractLastBlock(std::ifstream& stream) {
  return pbp::ExtractLastBlockWithin(stream, pbp::CutLimits{});
}

namespace pbp {

LogBlocks ExtractLastBlockInChunks(std::ifstream& stream, std::size_t chunkSize) {
  return ExtractLastBlockWithin(stream, CutLimits{.chunkSize = chunkSize});
}

LogBlocks ExtractLastBlockWithin(std::ifstream& stream, CutLimits limits) {
  limits = Sane(limits);
  LogBlocks blocks;
  std::streambuf* source = stream.rdbuf();
  bool cut = false;
  try {
    cut = source != nullptr && CutBackwards(*source, limits, blocks);
    if (!cut && source != nullptr && source->pubseekpos(0, std::ios::in) == std::streampos(0)) {
      stream.clear();
      blocks = CutForwards(stream, limits.paragraphLimit);
    }
  } catch (...) {
    blocks = LogBlocks{};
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

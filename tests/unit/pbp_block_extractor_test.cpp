// The cut of a log into its newest blocks: the blank-line rule, the byte filter, the
// backward reading from the end matching the plain forward cut on any log whose blocks
// are within the limit, chunk boundaries included, and the limit itself: a block whose
// start lies further back is read from its last part, checked against the same cut
// worked out from the whole log in memory.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "pbp/block_extractor.h"
#include "support/temp_dir.h"
#include "support/worked_out_cut.h"

namespace {

using testsupport::TempDir;
using testsupport::WorkedOutCut;
using testsupport::WriteFile;

LogBlocks ExtractFromFile(const std::string& name) {
  std::ifstream stream;
  EXPECT_TRUE(FileExists(name, stream));
  LogBlocks blocks = ExtractLastBlock(stream);
  EXPECT_FALSE(stream.is_open());
  return blocks;
}

LogBlocks ExtractForward(const std::string& bytes) {
  std::istringstream stream(bytes);
  return ExtractLastBlockForward(stream);
}

// Shows control bytes readably in failure messages.
std::string Visible(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c == '\n') {
      out += "\\n";
    } else if (c >= 0x20 && c <= 0x7E) {
      out += static_cast<char>(c);
    } else {
      out += "\\x" + std::string(1, "0123456789abcdef"[c >> 4]) + "0123456789abcdef"[c & 15];
    }
  }
  return out;
}

struct BlockCase {
  const char* name;
  std::string log;
  std::string last;
  std::string previous;
  std::string earlier = "";
};

const std::string kExampleLf =
    "Kickoff to open the game.\n\n"
    "14:52 left in the first quarter. The score is 0 to 0.\n\n"
    "Number 22 runs off tackle for 6 yards. That was a strong run.\n";

std::string WithCrLf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

const std::vector<BlockCase> kBlockCases = {
    {"empty file", "", "", ""},
    {"worked example, LF", kExampleLf,
     "Number 22 runs off tackle for 6 yards. That was a strong run.\n",
     "14:52 left in the first quarter. The score is 0 to 0.\n\n", "Kickoff to open the game.\n\n"},
    {"worked example, CR LF", WithCrLf(kExampleLf),
     "Number 22 runs off tackle for 6 yards. That was a strong run.\n",
     "14:52 left in the first quarter. The score is 0 to 0.\n\n", "Kickoff to open the game.\n\n"},
    {"one blank line splits", "A\n\nB", "B", "A\n\n"},
    {"two blank lines do not split", "A\n\n\nB", "A\n\n\nB", ""},
    {"spaces-only line is not blank", "A\n \nB", "A\n \nB", ""},
    {"trailing blank lines stay in the last block", "A\n\nB\n\n", "B\n\n", "A\n\n"},
    {"three trailing line feeds", "A\n\nB\n\n\n", "B\n\n\n", "A\n\n"},
    {"carriage return between line feeds still counts", "A\n\r\nB", "B", "A\n\n"},
    {"tab between line feeds still counts", "A\n\t\x7f\xff\nB", "B", "A\n\n"},
    {"dropped bytes vanish and neighbours join",
     "A\tB\x7f"
     "C\x80\xff"
     "D\x01",
     "ABCD", ""},
    {"no blank line at all", "one line\nanother line\n", "one line\nanother line\n", ""},
    {"file opening with a blank line", "\n\nA", "A", "\n\n"},
    {"file opening with one line feed", "\nA", "\nA", ""},
    {"only line feeds", "\n\n\n", "\n\n\n", ""},
    {"three paragraphs", "A\n\nB\n\nC\n", "C\n", "B\n\n", "A\n\n"},
    {"four paragraphs", "A\n\nB\n\nC\n\nD", "D", "C\n\n", "B\n\n"},
    {"earlier block opening the file", "\n\nA\n\nB", "B", "A\n\n", "\n\n"},
    {"unsplit run kept in the previous block", "A\n\n\n\nB\n\nC", "C", "A\n\n\n\nB\n\n"},
    {"only dropped bytes", "\r\t\x80\xfe", "", ""},
};

TEST(PbpBlockExtractor, CutsTheLastTwoBlocks) {
  TempDir dir;
  for (const auto& c : kBlockCases) {
    SCOPED_TRACE(c.name);
    WriteFile("play.log", c.log);
    const LogBlocks fromFile = ExtractFromFile("play.log");
    EXPECT_EQ(Visible(fromFile.last), Visible(c.last));
    EXPECT_EQ(Visible(fromFile.previous), Visible(c.previous));
    EXPECT_EQ(Visible(fromFile.earlier), Visible(c.earlier));
    const LogBlocks forward = ExtractForward(c.log);
    EXPECT_EQ(Visible(forward.last), Visible(c.last));
    EXPECT_EQ(Visible(forward.previous), Visible(c.previous));
    EXPECT_EQ(Visible(forward.earlier), Visible(c.earlier));
  }
}

TEST(PbpBlockExtractor, MissingFileLeavesTheStreamUnopened) {
  TempDir dir;
  std::ifstream stream;
  EXPECT_FALSE(FileExists("no-such.log", stream));
  EXPECT_FALSE(stream.is_open());
  EXPECT_FALSE(pbp::ReadLogBlocks("no-such.log").has_value());
}

TEST(PbpBlockExtractor, DirectoryInPlaceOfTheLogReadsAsNoText) {
  TempDir dir;
  std::filesystem::create_directory("play.log");
  const auto blocks = pbp::ReadLogBlocks("play.log");
  if (blocks) {
    EXPECT_EQ(blocks->last, "");
    EXPECT_EQ(blocks->previous, "");
  }
}

// Random logs from a small alphabet that hits every class of byte, with runs of line
// feeds, blank and spaces-only lines, and CRs between line feeds.
std::string RandomLog(std::mt19937& random, std::size_t length) {
  static const std::vector<std::string> kPieces = {
      "a", "Z", " ", "\n", "\n", "\n\n", "\n\n\n", "\r\n", "\n\r\n", "\t", "\x7f", "\x80",
      "\xff", "\xc3\xa9", "\x01", "\n \n", "That", "left", "score is ", "\n\t\n", "\x1b"};
  std::uniform_int_distribution<std::size_t> pick(0, kPieces.size() - 1);
  std::string log;
  while (log.size() < length) log += kPieces[pick(random)];
  return log;
}

// Shows where two cuts differ, briefly: logs here run to hundreds of kilobytes.
testing::AssertionResult SameBlocks(const LogBlocks& got, const LogBlocks& want) {
  const std::pair<const char*, const std::string LogBlocks::*> parts[] = {
      {"last", &LogBlocks::last},
      {"previous", &LogBlocks::previous},
      {"earlier", &LogBlocks::earlier}};
  for (const auto& [name, part] : parts) {
    if (got.*part == want.*part) continue;
    return testing::AssertionFailure()
           << name << " block differs: " << (got.*part).size() << " bytes '"
           << Visible((got.*part).substr(0, 120)) << "', expected " << (want.*part).size()
           << " bytes '" << Visible((want.*part).substr(0, 120)) << "'";
  }
  return testing::AssertionSuccess();
}

LogBlocks CutWithin(const std::string& fileName, pbp::CutLimits limits) {
  std::ifstream stream;
  EXPECT_TRUE(FileExists(fileName, stream));
  return pbp::ExtractLastBlockWithin(stream, limits);
}

// The cut of the file is the one worked out; with no limit reached, that is the plain
// forward cut.
void ExpectCutAsWorkedOut(const std::string& log, pbp::CutLimits limits = {}) {
  WriteFile("play.log", log);
  ASSERT_TRUE(SameBlocks(CutWithin("play.log", limits), WorkedOutCut(log, limits.paragraphLimit)))
      << "chunk " << limits.chunkSize << ", limit " << limits.paragraphLimit << ", log of "
      << log.size() << " bytes: " << Visible(log.substr(0, 200));
}

void ExpectBackwardMatchesForward(const std::string& log) {
  ExpectCutAsWorkedOut(log);
  ASSERT_TRUE(SameBlocks(WorkedOutCut(log, log.size() + 1), ExtractForward(log)))
      << "log: " << Visible(log.substr(0, 200));
  if (log.size() <= pbp::kParagraphLimit) {
    ASSERT_TRUE(SameBlocks(ExtractFromFile("play.log"), ExtractForward(log)));
  }
}

TEST(PbpBlockExtractor, BackwardCutMatchesForwardCutOnRandomLogs) {
  TempDir dir;
  std::mt19937 random(20240611);
  std::uniform_int_distribution<std::size_t> shortLength(0, 64);
  for (int i = 0; i < 1500; ++i) ExpectBackwardMatchesForward(RandomLog(random, shortLength(random)));
  std::uniform_int_distribution<std::size_t> longLength(pbp::kBackwardChunkSize / 2,
                                                        pbp::kBackwardChunkSize * 5);
  for (int i = 0; i < 20; ++i) {
    const std::string log = RandomLog(random, longLength(random));
    ExpectBackwardMatchesForward(log);
    ASSERT_TRUE(SameBlocks(ExtractFromFile("play.log"), ExtractForward(log)));
  }
}

// Tiny chunks put a chunk boundary between every pair of bytes of the log.
TEST(PbpBlockExtractor, BackwardCutMatchesForwardCutWithTinyChunks) {
  TempDir dir;
  std::mt19937 random(7);
  std::uniform_int_distribution<std::size_t> length(0, 40);
  for (int i = 0; i < 600; ++i) {
    const std::string log = RandomLog(random, length(random));
    WriteFile("play.log", log);
    const LogBlocks forward = ExtractForward(log);
    for (std::size_t chunk = 1; chunk <= 5; ++chunk) {
      std::ifstream stream;
      ASSERT_TRUE(FileExists("play.log", stream));
      const LogBlocks backward = pbp::ExtractLastBlockInChunks(stream, chunk);
      ASSERT_TRUE(SameBlocks(backward, forward)) << "chunk " << chunk << ", log: " << Visible(log);
    }
  }
}

// Small limits make blocks run past them anywhere: before, on and after a block's start,
// inside a run of line feeds, among dropped bytes.
TEST(PbpBlockExtractor, BlocksPastTheLimitAreReadFromTheirLastPart) {
  TempDir dir;
  std::mt19937 random(1103);
  std::uniform_int_distribution<std::size_t> length(0, 120);
  std::uniform_int_distribution<std::size_t> limit(1, 48);
  std::uniform_int_distribution<std::size_t> chunk(1, 9);
  for (int i = 0; i < 3000; ++i) {
    ExpectCutAsWorkedOut(RandomLog(random, length(random)), {chunk(random), limit(random)});
  }
}

TEST(PbpBlockExtractor, HugeBlocksAreReadFromTheirLastPart) {
  TempDir dir;
  const std::string paragraph(100 * 1024, 'x');
  const std::string tail = std::string(1000, 'y') + "\n";
  const std::vector<std::string> logs = {
      paragraph,                                   // one huge paragraph, no split
      paragraph + "\n\n" + paragraph,              // two huge paragraphs
      paragraph + "\n\n" + paragraph + "\n\nend",  // the previous block runs past the limit
      paragraph + "\n\n" + tail + "\n" + tail,     // one huge paragraph, then ordinary lines
      std::string(200 * 1024, '\n') + "A",         // a huge run of line feeds
      "A" + std::string(200 * 1024, '\r') + "\n\n" + "B",  // dropped bytes across the limit
      "A\n" + std::string(200 * 1024, '\x80') + "\nB",
      std::string(150 * 1024, '\xff'),
      "\n\n" + paragraph,
  };
  for (const auto& log : logs) ExpectCutAsWorkedOut(log);

  WriteFile("play.log", "Kickoff.\n\n" + paragraph + "That\nlast line\n");
  const LogBlocks blocks = ExtractFromFile("play.log");
  EXPECT_EQ(blocks.last.size(), pbp::kParagraphLimit);
  EXPECT_TRUE(blocks.last.ends_with("xThat\nlast line\n"));
  EXPECT_EQ(blocks.previous, "");
  EXPECT_EQ(blocks.earlier, "");
}

// A block within the limit is found whole behind a huge newest one that is not.
TEST(PbpBlockExtractor, BlocksWithinTheLimitAreWhole) {
  TempDir dir;
  const std::string nearLimit(pbp::kParagraphLimit - 100, 'x');
  const std::string log = "First.\n\n" + nearLimit + "\n\n" + nearLimit + "\n\nLast.\n";
  WriteFile("play.log", log);
  EXPECT_TRUE(SameBlocks(ExtractFromFile("play.log"), ExtractForward(log)));
}

// The split pattern "X LF LF Y" placed on every side of a chunk boundary, counted both
// from the start and from the end of the file.
TEST(PbpBlockExtractor, BackwardCutMatchesForwardCutAcrossChunkBoundaries) {
  TempDir dir;
  const std::size_t chunk = pbp::kBackwardChunkSize;
  for (std::size_t shift = 0; shift < 8; ++shift) {
    for (const std::string pattern : {"X\n\nY", "X\n\n\nY", "X\n\r\nY", "\n\nY"}) {
      const std::size_t head = chunk - shift;
      ExpectBackwardMatchesForward(std::string(head, 'a') + pattern + "tail\n\nlast");
      ExpectBackwardMatchesForward("first\n\n" + std::string(head, 'a') + pattern);
      ExpectBackwardMatchesForward(std::string(head, 'a') + pattern + std::string(chunk, 'b'));
      ExpectBackwardMatchesForward(std::string(head, '\n') + pattern + std::string(chunk, '\n'));
    }
  }
}

TEST(PbpBlockExtractor, ReadsTheFileAsItIsNow) {
  TempDir dir;
  WriteFile("play.log", "A\n\nB\n");
  EXPECT_EQ(pbp::ReadLogBlocks("play.log")->last, "B\n");
  WriteFile("play.log", "A\n\nB\n\nC\n");
  EXPECT_EQ(pbp::ReadLogBlocks("play.log")->last, "C\n");
  WriteFile("play.log", "D");
  EXPECT_EQ(pbp::ReadLogBlocks("play.log")->last, "D");
  EXPECT_EQ(pbp::ReadLogBlocks("play.log")->previous, "");
}

}  // namespace

// Local files: existence, the byte-for-byte copy that replaces its target only when it
// completed, and removal that accepts a missing file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/files.h"
#include "support/temp_dir.h"

namespace {

using testsupport::ReadFile;
using testsupport::WriteFile;

// Every byte value, line ends of both kinds and a NUL in the middle.
std::string AwkwardBytes() {
  std::string bytes = "line\r\nnext\n\n";
  for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
  // The long tail brings the content to 200268 bytes, so the copy is tested well beyond a few
  // small blocks.
  return bytes + std::string(200000, 'x');
}

// Counts files and folders directly in `dir`, without descending, so a leftover working file
// raises the number.
std::size_t EntriesIn(const std::filesystem::path& dir) {
  std::size_t count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    (void)entry;
    ++count;
  }
  return count;
}

TEST(FilesTest, PathExistsForFilesAndDirectoriesOnly) {
  // The bare file names below resolve inside this directory, so it must be created before the
  // first WriteFile.
  testsupport::TempDir dir;
  WriteFile("play.log", "x");
  std::filesystem::create_directory("folder");
  EXPECT_TRUE(platform::PathExists("play.log"));
  EXPECT_TRUE(platform::PathExists("folder"));
  EXPECT_FALSE(platform::PathExists("missing.log"));
  EXPECT_FALSE(platform::PathExists(""));
}

TEST(FilesTest, CopyIsByteForByteAndReplacesTheTarget) {
  testsupport::TempDir dir;
  WriteFile("play.log", AwkwardBytes());
  // The old target is 99732 bytes longer than the source; a copy that overwrote without truncating
  // would leave a tail of o's.
  WriteFile("play_copy.log", std::string(300000, 'o'));  // longer than the new copy
  std::string report;
  EXPECT_TRUE(platform::CopyFileBytes("play.log", "play_copy.log", report));
  EXPECT_EQ(report, "        1 file(s) copied.");
  EXPECT_EQ(ReadFile("play_copy.log"), AwkwardBytes());
  EXPECT_EQ(EntriesIn(dir.path()), 2u);  // no working file left behind
}

TEST(FilesTest, CopyOfAnEmptyFileGivesAnEmptyCopy) {
  testsupport::TempDir dir;
  WriteFile("play.log", "");
  // The old content shows that an empty source still counts as a copy and empties the target.
  WriteFile("play_copy.log", "old");
  std::string report;
  EXPECT_TRUE(platform::CopyFileBytes("play.log", "play_copy.log", report));
  EXPECT_EQ(ReadFile("play_copy.log"), "");
}

TEST(FilesTest, FailedCopyReportsWhyAndKeepsTheOldCopy) {
  testsupport::TempDir dir;
  WriteFile("play_copy.log", "old copy");
  std::filesystem::create_directory("folder");
  struct Case {
    std::string from;
    std::string to;
  };
  WriteFile("play.log", "new");
  // Three cases have a bad source (missing, a folder, an empty name) and three a bad target (a
  // folder, a path in a missing folder, an empty name).
  const Case cases[] = {{"missing.log", "play_copy.log"},
                        {"folder", "play_copy.log"},
                        {"play.log", "folder"},
                        {"play.log", "nowhere/play_copy.log"},
                        {"", "play_copy.log"},
                        {"play.log", ""}};
  for (const Case& c : cases) {
    std::string report;
    EXPECT_FALSE(platform::CopyFileBytes(c.from, c.to, report)) << c.from << " -> " << c.to;
    EXPECT_FALSE(report.empty());
    // The success report contains this word, so a failure report with it could be taken for
    // success.
    EXPECT_EQ(report.find("copied"), std::string::npos) << report;
    // Checked after every case, so damage by one failure is not hidden by the next.
    EXPECT_EQ(ReadFile("play_copy.log"), "old copy");
  }
  EXPECT_TRUE(std::filesystem::is_directory("folder"));
  // The three entries are play_copy.log, folder and play.log; a working file left by any failed
  // case would make a fourth.
  EXPECT_EQ(EntriesIn(dir.path()), 3u);
}

TEST(FilesTest, RemoveTakesFilesAndAcceptsMissingOnes) {
  testsupport::TempDir dir;
  WriteFile("dump.txt", "report");
  std::filesystem::create_directory("folder");
  EXPECT_TRUE(platform::RemoveLocalFile("dump.txt"));
  EXPECT_FALSE(platform::PathExists("dump.txt"));
  // The second removal finds nothing and still succeeds, since the file is gone either way.
  EXPECT_TRUE(platform::RemoveLocalFile("dump.txt"));
  EXPECT_FALSE(platform::RemoveLocalFile("folder"));  // a directory is no file to delete
  EXPECT_TRUE(platform::PathExists("folder"));
}

}  // namespace

// The size measurement of "play.log": missing, empty, growing, shrinking and rewritten
// files, a file held open by its writer, things that are not files, and huge files.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/log_watcher.h"
#include "support/temp_dir.h"

namespace {

using testsupport::TempDir;
using testsupport::WriteFile;

constexpr const char* kLog = "play.log";

// Both ways of measuring must agree on every file.
int Measured(const char* path) {
  const LogWatcher watcher;
  const int atEnd = watcher.FileSize(path);
  EXPECT_EQ(atEnd, FileSizeOf(path)) << path;
  return atEnd;
}

TEST(LogWatcher, MissingFileMeasuresZeroLikeAnEmptyOne) {
  TempDir dir;
  const LogWatcher watcher;
  EXPECT_EQ(Measured(kLog), 0);
  EXPECT_FALSE(watcher.HasChanged(0));
  EXPECT_TRUE(watcher.HasChanged(5));

  WriteFile(kLog, "");
  EXPECT_EQ(Measured(kLog), 0);
  EXPECT_FALSE(watcher.HasChanged(0)) << "missing to empty is no change";
}

TEST(LogWatcher, CountsEveryByteOfCrLfLines) {
  TempDir dir;
  WriteFile(kLog, "0123456789\r\n0123456789\r\n0123456789\r\n");
  EXPECT_EQ(Measured(kLog), 36);
  EXPECT_FALSE(LogWatcher().HasChanged(36));
}

TEST(LogWatcher, GrowingAndShrinkingAreChangesSameLengthRewriteIsNot) {
  TempDir dir;
  const LogWatcher watcher;
  WriteFile(kLog, std::string(500, 'a'));
  int recorded = watcher.FileSize(kLog);
  EXPECT_EQ(recorded, 500);
  EXPECT_FALSE(watcher.HasChanged(recorded));

  WriteFile(kLog, std::string(501, 'a'));
  EXPECT_TRUE(watcher.HasChanged(recorded)) << "one more byte";
  recorded = watcher.FileSize(kLog);

  WriteFile(kLog, std::string(300, 'b'));
  EXPECT_TRUE(watcher.HasChanged(recorded)) << "shrunk from 501 to 300";
  recorded = watcher.FileSize(kLog);
  EXPECT_EQ(recorded, 300);

  WriteFile(kLog, std::string(300, 'c'));
  EXPECT_FALSE(watcher.HasChanged(recorded)) << "other text of the same length";

  std::filesystem::remove(kLog);
  EXPECT_TRUE(watcher.HasChanged(recorded)) << "the log went away";
}

TEST(LogWatcher, MeasuresAFileThatItsWriterHoldsOpen) {
  TempDir dir;
  const LogWatcher watcher;
  std::ofstream writer(kLog, std::ios::binary | std::ios::app);
  writer << "first play\r\n" << std::flush;
  EXPECT_EQ(Measured(kLog), 12);
  const int recorded = watcher.FileSize(kLog);

  writer << "second play\r\n" << std::flush;
  EXPECT_TRUE(watcher.HasChanged(recorded));
  EXPECT_EQ(Measured(kLog), 25);

  // The measurements left the writer free to go on.
  writer << "x" << std::flush;
  EXPECT_TRUE(writer.good());
  EXPECT_EQ(Measured(kLog), 26);
}

TEST(LogWatcher, ThingsThatAreNotFilesMeasureZero) {
  TempDir dir;
  std::filesystem::create_directory(kLog);
  EXPECT_EQ(Measured(kLog), 0);
  EXPECT_EQ(Measured(""), 0);
  EXPECT_EQ(FileSizeOf(nullptr), 0);
  EXPECT_EQ(LogWatcher().FileSize(nullptr), 0);
}

// Sparse files, so nothing is really written.
TEST(LogWatcher, FilesOfTwoGibibytesOrMoreMeasureIntMaxNeverAWrappedValue) {
  TempDir dir;
  const std::uintmax_t twoGiB = std::uintmax_t{1} << 31;
  const struct {
    std::uintmax_t length;
    int expected;
  } cases[] = {
      {twoGiB - 1, INT_MAX},
      {twoGiB, INT_MAX},
      {2 * twoGiB + 36, INT_MAX},  // would wrap to 36
      {3 * twoGiB, INT_MAX},       // would wrap to a negative value
  };
  for (const auto& c : cases) {
    WriteFile(kLog, "");
    std::filesystem::resize_file(kLog, c.length);
    EXPECT_EQ(Measured(kLog), c.expected) << c.length;
  }
  // Shrinking back into range is still seen.
  std::filesystem::resize_file(kLog, 36);
  EXPECT_TRUE(LogWatcher().HasChanged(INT_MAX));
}

}  // namespace

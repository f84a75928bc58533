// Publishing one snapshot of "play.log" to a real FTP server: the uploaded bytes, the
// local snapshot and copy report, a missing log, a server that refuses writing, and the
// outcome that comes back.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "host/log_publisher.h"
#include "net/game_session.h"
#include "support/ftp_server.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::FtpServer;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

// Bytes of every value, CR LF line ends and a blank line: a snapshot must copy them all.
std::string AwkwardLog() {
  std::string log = "Kickoff to open the game.\r\n\r\n";
  for (int byte = 0; byte < 256; ++byte) log.push_back(static_cast<char>(byte));
  return log + "\r\nNumber 22 runs off tackle for 6 yards.\r\n";
}

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

class PublishLogTest : public ::testing::Test {
 protected:
  explicit PublishLogTest(FtpServer::Options options = {}) : server_(std::move(options)) {}

  void SetUp() override {
    ASSERT_TRUE(server_.running());
    ASSERT_TRUE(session_.Connect(AccountOf(server_)));
  }

  // The server holds exactly these files.
  void ExpectServerFiles(const std::vector<std::string>& names) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(server_.root())) {
      found.push_back(entry.path().filename().string());
    }
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, names);
  }

  TempDir dir_;
  FtpServer server_;
  GameSession session_;
};

TEST_F(PublishLogTest, UploadsAByteForByteSnapshotUnderThePublishedName) {
  const std::string log = AwkwardLog();
  WriteFile("play.log", log);
  EXPECT_TRUE(PublishLog(session_.Folder(), 12).ok());
  EXPECT_EQ(server_.Read("play12.log"), log);
  EXPECT_EQ(ReadFile("play_copy.log"), log);
  EXPECT_NE(FirstLine(ReadFile("dump.txt")).find("1 file(s) copied."), std::string::npos);
  ExpectServerFiles({"play12.log"});

  // A later snapshot replaces the published one whole, also when it is shorter.
  WriteFile("play.log", "Short.\r\n");
  EXPECT_TRUE(PublishLog(session_.Folder(), 12).ok());
  EXPECT_EQ(server_.Read("play12.log"), "Short.\r\n");
  ExpectServerFiles({"play12.log"});

  EXPECT_TRUE(PublishLog(session_.Folder(), -3).ok());
  EXPECT_EQ(server_.Read("play-3.log"), "Short.\r\n");
}

TEST_F(PublishLogTest, AMissingLogUploadsNothingNotEvenAnEarlierSnapshot) {
  EXPECT_EQ(PublishLog(session_.Folder(), 1).status, platform::RemoteStatus::kLocalFileError);
  ExpectServerFiles({});
  EXPECT_FALSE(fs::exists("play_copy.log"));
  const std::string report = ReadFile("dump.txt");
  EXPECT_FALSE(report.empty());
  EXPECT_EQ(report.find("copied"), std::string::npos) << report;

  // A snapshot left in the folder (by an earlier hosting, or an earlier copy of this one)
  // is never published in place of a log that is not there.
  WriteFile("play.log", "First play.\r\n");
  EXPECT_TRUE(PublishLog(session_.Folder(), 1).ok());
  fs::remove("play.log");
  server_.Put("play1.log", "kept");
  EXPECT_EQ(PublishLog(session_.Folder(), 1).status, platform::RemoteStatus::kLocalFileError);
  EXPECT_EQ(server_.Read("play1.log"), "kept");
  EXPECT_EQ(ReadFile("play_copy.log"), "First play.\r\n");
  EXPECT_EQ(FirstLine(ReadFile("dump.txt")), FirstLine(report)) << "the report is replaced";

  WriteFile("play_copy.log", "Left by an interrupted hosting.\r\n");
  EXPECT_EQ(PublishLog(session_.Folder(), 2).status, platform::RemoteStatus::kLocalFileError);
  ExpectServerFiles({"play1.log"});
}

class PublishLogReadOnlyTest : public PublishLogTest {
 protected:
  PublishLogReadOnlyTest() : PublishLogTest(ReadOnly()) {}
  static FtpServer::Options ReadOnly() {
    FtpServer::Options options;
    options.readOnly = true;
    return options;
  }
};

TEST_F(PublishLogReadOnlyTest, ARefusedUploadIsSaidAndNothingElseHappens) {
  WriteFile("play.log", "First play.\r\n");
  const platform::RemoteResult result = PublishLog(session_.Folder(), 2);
  EXPECT_EQ(result.status, platform::RemoteStatus::kRefused);
  ExpectServerFiles({});
  EXPECT_EQ(ReadFile("play_copy.log"), "First play.\r\n");
}

}  // namespace

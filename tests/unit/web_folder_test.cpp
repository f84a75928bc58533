// The web folder against a real web server (nginx, tests/servers/web.py): a file's facts
// from its headers, ranged and whole reads, the answers that mean "nothing new", the three
// kinds of listing, HTTPS with and without the authority, and a server that goes and comes
// back.
#include "platform/web/web_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/remote_result_print.h"
#include "support/temp_dir.h"
#include "support/web_server.h"

namespace {

using platform::RemoteFileInfo;
using platform::RemoteListing;
using platform::RemoteResult;
using platform::RemoteStatus;
using platform::web::WebFolder;
using platform::web::WebSource;
using testsupport::WebServer;
using testsupport::WebServerSetup;

constexpr long long kSomeTime = 1798930865;  // 2027-01-02 23:01:05 UTC

std::string LogName(int number) { return "play" + std::to_string(number) + ".log"; }

std::string ReadLocal(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<std::string> NamesOf(const RemoteListing& entries) {
  std::vector<std::string> names;
  for (const auto& entry : entries) names.push_back(entry.name);
  return names;
}

class WebFolderTest : public ::testing::Test {
 protected:
  // A server with `setup`, and a folder open on its address of `scheme`.
  void Serve(WebServerSetup setup = {}, bool secure = false, bool withAuthority = true) {
    server_ = std::make_unique<WebServer>(root_, setup);
    ASSERT_TRUE(server_->running());
    opened_ = OpenOn(*folder_, secure, withAuthority);
  }

  RemoteResult OpenOn(WebFolder& folder, bool secure, bool withAuthority) {
    WebSource source;
    const std::string url = secure ? server_->httpsUrl() : server_->httpUrl();
    EXPECT_TRUE(platform::web::ParseWebAddress(url, source.address)) << url;
    if (withAuthority) source.caFile = server_->caFile();
    source.counterName = "games.txt";
    source.logName = LogName;
    return folder.Open(source);
  }

  testsupport::TempDir local_;
  std::filesystem::path root_ = std::filesystem::current_path() / "served";
  std::unique_ptr<WebServer> server_;
  std::unique_ptr<WebFolder> folder_ = std::make_unique<WebFolder>(platform::web::WebTimeouts{5, 5});
  RemoteResult opened_;

  void SetUp() override { std::filesystem::create_directory(root_); }
};

TEST_F(WebFolderTest, TellsAFilesSizeAndTimeAndKnowsWhenNothingChanged) {
  Serve();
  ASSERT_EQ(opened_, RemoteResult::Success());
  server_->Put("play1.log", std::string(1000, 'a'));
  ASSERT_TRUE(server_->SetTime("play1.log", kSomeTime));
  RemoteFileInfo info;
  ASSERT_EQ(folder_->Stat("play1.log", info), RemoteResult::Success());
  EXPECT_EQ(info, (RemoteFileInfo{1000, kSomeTime, platform::kExactTime}));
  // The second ask is answered "not modified", with the facts as before.
  ASSERT_EQ(folder_->Stat("play1.log", info), RemoteResult::Success());
  EXPECT_EQ(info, (RemoteFileInfo{1000, kSomeTime, platform::kExactTime}));
  // A change within the same second still shows: the ETag holds the size too.
  server_->Put("play1.log", std::string(1300, 'a'));
  ASSERT_TRUE(server_->SetTime("play1.log", kSomeTime));
  ASSERT_EQ(folder_->Stat("play1.log", info), RemoteResult::Success());
  EXPECT_EQ(info.size, 1300);
  server_->Remove("play1.log");
  EXPECT_EQ(folder_->Stat("play1.log", info).status, RemoteStatus::kNoSuchFile);
  EXPECT_EQ(info, RemoteFileInfo{});
}

TEST_F(WebFolderTest, ReadsFromAnOffsetAndSaysWhatFollowsTheEnd) {
  Serve();
  const std::string log = "0123456789abcdefghij";
  server_->Put("play1.log", log);
  RemoteFileInfo info;
  ASSERT_EQ(folder_->Stat("play1.log", info), RemoteResult::Success());
  struct Case {
    std::int64_t offset;
    std::size_t limit;
    RemoteStatus status;
    std::string bytes;
  };
  const Case cases[] = {
      {0, 100, RemoteStatus::kSuccess, log},
      {10, 100, RemoteStatus::kSuccess, "abcdefghij"},
      {10, 4, RemoteStatus::kSuccess, "ghij"},
      {20, 100, RemoteStatus::kSuccess, ""},  // 416 with the same size: nothing new
      {21, 100, RemoteStatus::kRangeRefused, ""},
  };
  for (const Case& c : cases) {
    std::string bytes = "left over";
    EXPECT_EQ(folder_->ReadFrom("play1.log", c.offset, bytes, c.limit).status, c.status)
        << c.offset;
    EXPECT_EQ(bytes, c.bytes) << c.offset;
  }
  std::string bytes;
  EXPECT_EQ(folder_->ReadFrom("play2.log", 5, bytes, 100).status, RemoteStatus::kNoSuchFile);
  EXPECT_EQ(bytes, "") << "the error page is no file's bytes";
}

TEST_F(WebFolderTest, AFileChangedSinceItWasSeenComesWholeAndCountsFromTheOffset) {
  Serve();
  server_->Put("play1.log", "first game, first play. ");
  RemoteFileInfo info;
  ASSERT_EQ(folder_->Stat("play1.log", info), RemoteResult::Success());
  // Another log of another length and time: the old ETag in If-Range makes a 200.
  server_->Put("play1.log", "another game altogether, and longer");
  ASSERT_TRUE(server_->SetTime("play1.log", kSomeTime));
  std::string bytes;
  ASSERT_EQ(folder_->ReadFrom("play1.log", 8, bytes, 100), RemoteResult::Success());
  EXPECT_EQ(bytes, std::string("another game altogether, and longer").substr(8));
}

TEST_F(WebFolderTest, ReadsAWholeFileIntoItsLocalCopyOnlyWhenItCame) {
  Serve();
  const std::string log(300000, 'x');
  server_->Put("play1.log", log);
  ASSERT_EQ(folder_->ReadWhole("play1.log", "play1.log"), RemoteResult::Success());
  EXPECT_EQ(ReadLocal("play1.log"), log);
  server_->Remove("play1.log");
  EXPECT_EQ(folder_->ReadWhole("play1.log", "play1.log").status, RemoteStatus::kNoSuchFile);
  EXPECT_EQ(ReadLocal("play1.log"), log) << "the copy stays as it was";
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    EXPECT_EQ(entry.path().filename().string().find(".part"), std::string::npos)
        << "no partial file left: " << entry.path();
  }
}

TEST_F(WebFolderTest, WritesNothing) {
  Serve();
  std::ofstream("local.txt") << "1\n";
  server_->Put("games.txt", "1\n");
  for (const RemoteResult& result :
       {folder_->Write("local.txt", "games.txt"), folder_->Delete("games.txt"),
        folder_->Rename("games.txt", "other.txt")}) {
    EXPECT_EQ(result.status, RemoteStatus::kRefused);
  }
  EXPECT_TRUE(std::filesystem::exists(root_ / "games.txt"));
  EXPECT_FALSE(std::filesystem::exists(root_ / "other.txt"));
}

TEST_F(WebFolderTest, ListsTheFolderFromEachKindOfIndexOrByAskingForTheLogs) {
  for (const std::string listing : {"html", "json", "none"}) {
    SCOPED_TRACE(listing);
    folder_ = std::make_unique<WebFolder>(platform::web::WebTimeouts{5, 5});
    Serve(WebServerSetup{listing});
    // Games 1 and 2 ended: the counter says one game, whose number is 3; game 13 lies
    // within the margin past it.
    server_->Put("games.txt", "1\n");
    server_->Put(LogName(3), "game three");
    server_->Put(LogName(13), "game thirteen");
    server_->Put(LogName(40), "far beyond the counter and the margin");
    RemoteListing entries;
    ASSERT_EQ(folder_->List(entries), RemoteResult::Success());
    std::vector<std::string> names = NamesOf(entries);
    std::sort(names.begin(), names.end());
    if (listing == "none") {
      EXPECT_EQ(names, (std::vector<std::string>{"play13.log", "play3.log"}));
    } else {
      EXPECT_EQ(names, (std::vector<std::string>{"games.txt", "play13.log", "play3.log",
                                                 "play40.log"}));
    }
    server_.reset();
    std::filesystem::remove_all(root_);
    std::filesystem::create_directory(root_);
  }
}

TEST_F(WebFolderTest, VerifiesTheCertificateOfHttps) {
  Serve(WebServerSetup{}, true, true);
  EXPECT_EQ(opened_, RemoteResult::Success()) << "the test authority named by ca=";
  server_->Put("games.txt", "2\n");
  std::string bytes;
  EXPECT_EQ(folder_->ReadFrom("games.txt", 0, bytes, 100), RemoteResult::Success());
  EXPECT_EQ(bytes, "2\n");
  WebFolder without;
  EXPECT_EQ(OpenOn(without, true, false).status, RemoteStatus::kNotTrusted)
      << "no authority of this computer signed it";
  EXPECT_EQ(without.ReadFrom("games.txt", 0, bytes, 100).status, RemoteStatus::kNotTrusted);
}

TEST_F(WebFolderTest, ACertificateOfAnotherNameIsNotTrusted) {
  Serve(WebServerSetup{"json", 0, "wrong_name"}, true, true);
  EXPECT_EQ(opened_.status, RemoteStatus::kNotTrusted);
}

TEST_F(WebFolderTest, AServerThatGoesAndComesBackIsReadAgain) {
  Serve();
  server_->Put("games.txt", "1\n");
  std::string bytes;
  ASSERT_EQ(folder_->ReadFrom("games.txt", 0, bytes, 100), RemoteResult::Success());
  server_->Stop();
  EXPECT_EQ(folder_->ReadFrom("games.txt", 0, bytes, 100).status, RemoteStatus::kConnectionLost);
  ASSERT_TRUE(server_->Start());
  EXPECT_EQ(folder_->ReadFrom("games.txt", 0, bytes, 100), RemoteResult::Success());
  EXPECT_EQ(bytes, "1\n");
}

TEST_F(WebFolderTest, AnAddressThatServesNoFolderIsSaidAtOpen) {
  Serve();
  // Plain HTTP on the TLS port: nginx answers 400.
  WebSource source;
  const std::string https = server_->httpsUrl();
  ASSERT_TRUE(platform::web::ParseWebAddress("http" + https.substr(5), source.address));
  WebFolder folder;
  const RemoteResult opened = folder.Open(source);
  EXPECT_EQ(opened.status, RemoteStatus::kRefused);
  EXPECT_EQ(opened.reply, 400);
  EXPECT_EQ(opened.message.rfind("400 ", 0), 0u) << opened.message;
  // A folder that is there but has no index page (403) opens.
  server_.reset();
  Serve(WebServerSetup{"none"});
  EXPECT_EQ(opened_, RemoteResult::Success());
}

TEST_F(WebFolderTest, AnAddressThatNothingAnswersIsSaidAtOpen) {
  Serve();
  server_->Stop();
  WebFolder folder;
  EXPECT_EQ(OpenOn(folder, false, false).status, RemoteStatus::kConnectionLost);
}

}  // namespace

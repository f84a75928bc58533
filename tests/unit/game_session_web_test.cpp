// The game session with a web folder for its spectators: beside the FTP account (hosts
// publish over FTP, spectators read over the web), or alone (nobody can host), against a
// real web server and one that is away.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "net/game_session.h"
#include "net/working_files.h"
#include "support/memory_folder.h"
#include "support/remote_result_print.h"
#include "support/temp_dir.h"
#include "support/web_server.h"

namespace {

using platform::RemoteResult;
using platform::RemoteStatus;

// Builds what ConnectWeb needs from an address. A function that returns a value cannot use ASSERT,
// so a bad address is noted and the test goes on.
platform::web::WebSource SourceFor(const std::string& url) {
  platform::web::WebSource source;
  EXPECT_TRUE(platform::web::ParseWebAddress(url, source.address)) << url;
  source.counterName = files::kCounter;
  // The function itself is handed over, not a name, so the log's name can be made for each game
  // number.
  source.logName = files::PublishedLogName;
  return source;
}

class GameSessionWebTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The server is given this folder, so it is created first; the counter is put there once the
    // server is known to run.
    std::filesystem::create_directory(root_);
    server_ = std::make_unique<testsupport::WebServer>(root_);
    ASSERT_TRUE(server_->running());
    server_->Put(files::kCounter, "2\n");
  }

  std::string CounterThrough(platform::RemoteFolder& folder) {
    std::string bytes;
    EXPECT_EQ(folder.ReadFrom(files::kCounter, 0, bytes, 100), RemoteResult::Success());
    return bytes;
  }

  testsupport::TempDir local_;
  // Initialisers run in order of declaration, so the current folder is read after local_ is built.
  std::filesystem::path root_ = std::filesystem::current_path() / "served";
  std::unique_ptr<testsupport::WebServer> server_;
};

TEST_F(GameSessionWebTest, BesideTheAccountHostsKeepTheirFolderAndSpectatorsReadTheWeb) {
  auto memory = std::make_unique<testsupport::MemoryFolder>();
  // Taken before the move: moving the pointer leaves the object where it is, and the reference
  // holds as long as the session owns it.
  testsupport::MemoryFolder& hosts = *memory;
  // 7 here against 2 on the web server, so the number read tells which folder answered.
  hosts.Put(files::kCounter, "7\n");
  GameSession session(std::move(memory));
  ASSERT_TRUE(session.ConnectWeb(SourceFor(server_->httpUrl())));
  EXPECT_TRUE(session.CanHost());
  EXPECT_EQ(&session.Folder(), static_cast<platform::RemoteFolder*>(&hosts));
  EXPECT_EQ(CounterThrough(session.SpectatorFolder()), "2\n") << "the web server's counter";
}

TEST_F(GameSessionWebTest, AnAddressAloneIsTheOnlyFolderAndCannotHost) {
  GameSession session;
  ASSERT_TRUE(session.ConnectWeb(SourceFor(server_->httpUrl())));
  EXPECT_FALSE(session.CanHost());
  // Compares addresses: both calls have to give the very same folder.
  EXPECT_EQ(&session.Folder(), &session.SpectatorFolder());
  EXPECT_EQ(session.ConnectResult(), RemoteResult::Success());
  EXPECT_EQ(CounterThrough(session.Folder()), "2\n");
}

TEST_F(GameSessionWebTest, AWebServerAwayAtTheStartIsReadOnceItIsBack) {
  server_->Stop();
  GameSession session(std::make_unique<testsupport::MemoryFolder>());
  EXPECT_FALSE(session.ConnectWeb(SourceFor(server_->httpUrl())));
  EXPECT_EQ(session.WebResult().status, RemoteStatus::kConnectionLost);
  ASSERT_TRUE(server_->Start());
  // There is no second ConnectWeb: the failed one has to keep the address, so that a later read
  // reaches the server.
  EXPECT_EQ(CounterThrough(session.SpectatorFolder()), "2\n");
}

}  // namespace

// The list of games on every server of the matrix: each server's listing and times give
// the same games, situations and ages.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "directory/game_list.h"
#include "net/game_session.h"
#include "pbp/latest_situation.h"
#include "support/matrix_server.h"
#include "support/temp_dir.h"

namespace {

using testsupport::MatrixServer;
using testsupport::TempDir;

// Runs one listing test against each kind of server that the matrix offers. The fixture starts the
// server and connects a session to it; the test then puts sample logs on the server, lists the
// folder through the session, and compares each game with what the same log gives when parsed
// locally.
std::string Sample(const std::string& name) {
  std::ifstream in(std::string(GRIDCASTER_SOURCE_DIR) + "/samples/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

long long SecondsNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

class ListedGamesOnEveryServer : public ::testing::TestWithParam<std::string> {
 protected:
  ListedGamesOnEveryServer() : server_(GetParam()) {}
  void SetUp() override {
    // A fatal failure here keeps the test body from running without a server or a session.
    ASSERT_TRUE(server_.running()) << GetParam() << " did not start";
    ASSERT_TRUE(session_.Connect(AccountOf(server_)));
  }
  // Members are destroyed in reverse order, so the session goes before the server it is connected
  // to.
  TempDir cwd_;
  MatrixServer server_;
  GameSession session_;
};

TEST_P(ListedGamesOnEveryServer, ThreeGamesAndAStaleOne) {
  const std::vector<std::string> logs = {Sample("game1.log"), Sample("game2.log"),
                                         Sample("game3.log"), Sample("game4.log")};
  // The count says 3 but four logs are served, and all four must be listed.
  server_.Put("games.txt", "3\n");
  for (int number = 1; number <= 4; ++number) {
    server_.Put("play" + std::to_string(number) + ".log", logs[number - 1]);
  }
  // Set after the upload, since writing the file would renew its time.
  ASSERT_TRUE(server_.SetTime("play4.log", SecondsNow() - 25 * 60));

  std::vector<ListedGame> games;
  ASSERT_TRUE(ListGames(session_.Folder(), games).ok());
  ASSERT_EQ(games.size(), 4u);
  for (int number = 1; number <= 4; ++number) {
    const ListedGame& game = games[number - 1];
    SCOPED_TRACE(number);
    EXPECT_EQ(game.number, number);
    ASSERT_TRUE(game.situation.has_value());
    EXPECT_EQ(game.situation, pbp::LatestSituation(logs[number - 1], 0));
    EXPECT_EQ(game.ageResolution, 1);
    if (number == 4) {
      // The margin covers the seconds that pass between setting the time and listing.
      EXPECT_NEAR(game.ageSeconds, 25 * 60, 5);
    } else {
      EXPECT_GE(game.ageSeconds, 0);
      EXPECT_LE(game.ageSeconds, 30);
    }
  }
}

// The kind doubles as the test's name suffix, so it may hold only characters that GoogleTest
// accepts in names.
INSTANTIATE_TEST_SUITE_P(EveryServer, ListedGamesOnEveryServer,
                         ::testing::ValuesIn(MatrixServer::Kinds()),
                         [](const auto& info) { return info.param; });

}  // namespace

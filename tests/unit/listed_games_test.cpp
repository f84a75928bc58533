// The list of games on a real FTP server: which names count as games, the latest situation
// read from each log's end, the age of each log, a stale log, a server that takes no REST,
// and a server that cannot be reached; and that nothing is written to the server.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "directory/game_list.h"
#include "net/game_session.h"
#include "pbp/latest_situation.h"
#include "support/ftp_server.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::FtpServer;
using testsupport::TempDir;

std::string Sample(const std::string& name) {
  std::ifstream in(std::string(GRIDCASTER_SOURCE_DIR) + "/samples/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The log as it stood when it ended with `marker` (nothing when it never did).
std::string LogUpTo(const std::string& log, const std::string& marker) {
  const std::size_t at = log.find(marker);
  return at == std::string::npos ? std::string() : log.substr(0, at + marker.size());
}

// What a spectator joining the game now would see once the next play is called.
std::optional<pbp::GameSituation> SituationOf(const std::string& log) {
  return pbp::LatestSituation(log, 0);
}

const std::string kWholeGame = Sample("game1.log");
const std::string kEarlyGame = LogUpTo(kWholeGame, "The score is Hawks 0, Pioneers 0.\r\n");
const std::string kNoSituation = "Kickoff to open the game.\r\n";

class ListedGamesTest : public ::testing::Test {
 protected:
  explicit ListedGamesTest(FtpServer::Options options = {}) : server_(std::move(options)) {}

  void SetUp() override {
    ASSERT_TRUE(server_.running());
    ASSERT_TRUE(session_.Connect(AccountOf(server_)));
  }

  // Sets a served file's time to `minutes` ago.
  void AgeBy(const std::string& name, int minutes) {
    const auto then = std::chrono::system_clock::now() - std::chrono::minutes(minutes);
    fs::last_write_time(server_.root() / name, std::chrono::file_clock::from_sys(then));
  }

  // The server's folder: each name with its bytes and time.
  std::map<std::string, std::pair<std::string, fs::file_time_type>> Folder() const {
    std::map<std::string, std::pair<std::string, fs::file_time_type>> folder;
    for (const auto& entry : fs::directory_iterator(server_.root())) {
      const std::string name = entry.path().filename().string();
      folder[name] = {server_.Read(name), fs::last_write_time(entry.path())};
    }
    return folder;
  }

  std::vector<ListedGame> List() {
    std::vector<ListedGame> games;
    EXPECT_TRUE(ListGames(session_.Folder(), games).ok());
    return games;
  }

  TempDir cwd_;
  FtpServer server_;
  GameSession session_;
};

TEST(ListedGames, OnlyThePublishedLogNamesAreGames) {
  struct Case {
    const char* name;
    std::optional<int> number;
  };
  const std::vector<Case> cases = {
      {"play1.log", 1},          {"play12.log", 12},        {"play-3.log", -3},
      {"play2147483647.log", 2147483647},                   {"play0.log", 0},
      {"play07.log", std::nullopt}, {"play+7.log", std::nullopt}, {"play.log", std::nullopt},
      {"play-.log", std::nullopt},  {"play-0.log", std::nullopt}, {"play1.log.part", std::nullopt},
      {"play_copy.log", std::nullopt}, {"play2147483648.log", std::nullopt},
      {"play99999999999.log", std::nullopt}, {"Play1.log", std::nullopt},
      {"play1.LOG", std::nullopt},  {"games.txt", std::nullopt}, {"play 1.log", std::nullopt},
  };
  for (const Case& row : cases) EXPECT_EQ(GameNumberOfLog(row.name), row.number) << row.name;
}

TEST_F(ListedGamesTest, EachGameWithItsLatestSituationAndAgeSortedByNumber) {
  ASSERT_FALSE(kEarlyGame.empty());
  server_.Put("games.txt", "3\n");
  server_.Put("play10.log", kWholeGame);
  server_.Put("play2.log", kEarlyGame);
  server_.Put("play1.log", kNoSituation);
  server_.Put("play3.log", kWholeGame);
  AgeBy("play3.log", 25);  // a game whose host went quiet
  // Not games: names that no number downloads, and a game no spectator can watch.
  for (const char* other : {"play_copy.log", "play07.log", "play4.log.part", "games.txt.claim-x",
                            "play0.log", "play-2.log"}) {
    server_.Put(other, kWholeGame);
  }
  const auto before = Folder();

  const std::vector<ListedGame> games = List();
  ASSERT_EQ(games.size(), 4u);
  EXPECT_EQ(games[0].number, 1);
  EXPECT_EQ(games[0].situation, std::nullopt) << "a log with no situation is listed all the same";
  EXPECT_EQ(games[1].number, 2);
  EXPECT_EQ(games[1].situation, SituationOf(kEarlyGame));
  ASSERT_TRUE(games[1].situation.has_value());
  EXPECT_EQ(games[1].situation->quarter, 1);
  EXPECT_EQ(games[1].situation->clock, "15:00");
  EXPECT_EQ(games[2].number, 3);
  EXPECT_EQ(games[3].number, 10);
  for (const ListedGame* whole : {&games[2], &games[3]}) {
    ASSERT_TRUE(whole->situation.has_value());
    EXPECT_EQ(whole->situation, SituationOf(kWholeGame));
    EXPECT_EQ(whole->situation->quarter, 4);
    EXPECT_EQ(whole->situation->clock, "0:00");
    EXPECT_NE(whole->situation->score.find("Hawks 26, Pioneers 18"), std::string::npos);
  }
  for (const ListedGame& game : games) {
    SCOPED_TRACE(game.number);
    EXPECT_EQ(game.ageResolution, 1) << "MDTM gives the exact time";
    if (game.number == 3) {
      EXPECT_NEAR(game.ageSeconds, 25 * 60, 5);
    } else {
      EXPECT_GE(game.ageSeconds, 0);
      EXPECT_LE(game.ageSeconds, 30);
    }
  }
  EXPECT_EQ(Folder(), before) << "nothing is written to the server";
}

TEST_F(ListedGamesTest, ALogMuchLongerThanItsTailIsReadFromItsEnd) {
  // A long game: the tail holds only its newest paragraphs, and the paragraph that the cut
  // falls into is not taken for one.
  std::string log;
  while (log.size() < 1000 * 1000) log += kWholeGame + "\n";
  log += kWholeGame;
  server_.Put("play5.log", log);
  const std::vector<ListedGame> games = List();
  ASSERT_EQ(games.size(), 1u);
  EXPECT_EQ(games[0].situation, SituationOf(kWholeGame));
}

TEST_F(ListedGamesTest, AnEmptyFolderHasNoGamesAndAStoppedServerFails) {
  EXPECT_TRUE(List().empty());
  server_.Put("play1.log", kWholeGame);
  server_.Stop();
  std::vector<ListedGame> games = {ListedGame{}};
  const platform::RemoteResult result = ListGames(session_.Folder(), games);
  EXPECT_EQ(result.status, platform::RemoteStatus::kConnectionLost);
  EXPECT_TRUE(games.empty());
}

// A server that takes no REST: the logs come whole, and only their ends are read.
class ListedGamesWithoutRestTest : public ListedGamesTest {
 protected:
  static FtpServer::Options NoRest() {
    FtpServer::Options options;
    options.restart = false;
    return options;
  }
  ListedGamesWithoutRestTest() : ListedGamesTest(NoRest()) {}
};

TEST_F(ListedGamesWithoutRestTest, LogsAreReadWholeWhereTheServerTakesNoRest) {
  std::string longLog;
  while (longLog.size() < 200 * 1000) longLog += kEarlyGame + "\n";
  longLog += kWholeGame;
  server_.Put("play1.log", longLog);
  server_.Put("play2.log", kEarlyGame);
  const std::vector<ListedGame> games = List();
  ASSERT_EQ(games.size(), 2u);
  EXPECT_EQ(games[0].situation, SituationOf(kWholeGame));
  EXPECT_EQ(games[1].situation, SituationOf(kEarlyGame));
}

// A server that takes no STAT: the folder is listed on a data connection instead, and
// every listing after the first asks that way at once.
class ListedGamesWithoutStatTest : public ListedGamesTest {
 protected:
  static FtpServer::Options NoStat() {
    FtpServer::Options options;
    options.stat = false;
    return options;
  }
  ListedGamesWithoutStatTest() : ListedGamesTest(NoStat()) {}
};

TEST_F(ListedGamesWithoutStatTest, GamesAreListedWhereTheServerTakesNoStat) {
  server_.Put("play1.log", kWholeGame);
  server_.Put("play2.log", kEarlyGame);
  for (int listing = 0; listing < 2; ++listing) {
    const std::vector<ListedGame> games = List();
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[0].number, 1);
    EXPECT_EQ(games[1].number, 2);
  }
}

}  // namespace

// The games counter on a real FTP server: registering, unregistering and counting games,
// the exact messages on standard output, the server's counter and the local copy.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "directory/game_counter.h"
#include "net/game_session.h"
#include "net/working_files.h"
#include "support/ftp_server.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::FtpServer;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

constexpr char kCounter[] = "games.txt";
constexpr char kUpdated[] = "The games.txt file has been successfully updated.\n";
constexpr char kUploadFailed[] = "Failed to upload games.txt\n";

// Counter contents that are not a plain small number.
const std::string kManyMegabytesOfGarbage(5 << 20, 'x');
const std::string kManyMegabytesOfDigits(5 << 20, '7');
const std::string kManyMegabytesOfSpacesThen7 = std::string(5 << 20, ' ') + "7\n";

// A counter as the program writes it, through a text-mode stream: on Windows every line
// end becomes CR LF.
std::string Written(std::string text) {
#ifdef _WIN32
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2)) {
    text.replace(at, 1, "\r\n");
  }
#endif
  return text;
}

// What std::cout receives while it lives.
class CoutCapture {
 public:
  CoutCapture() : previous_(std::cout.rdbuf(captured_.rdbuf())) {}
  ~CoutCapture() { std::cout.rdbuf(previous_); }
  std::string text() const { return captured_.str(); }

 private:
  std::ostringstream captured_;
  std::streambuf* previous_;
};

class GameCounterTest : public ::testing::Test {
 protected:
  explicit GameCounterTest(FtpServer::Options options = {}) : server_(std::move(options)) {}

  void SetUp() override {
    ASSERT_TRUE(server_.running());
    ASSERT_TRUE(session_.Connect("127.0.0.1", server_.options().user, server_.options().password,
                                 server_.port()));
  }

  // Puts the counter on the server, or takes it away when there is none.
  void ServerCounter(const std::optional<std::string>& content) {
    if (content) server_.Put(kCounter, *content);
    else fs::remove(server_.root() / kCounter);
  }

  int Register(std::string& output) {
    CoutCapture capture;
    const int number = GameCounter(session_.Link()).RegisterGame();
    output = capture.text();
    return number;
  }
  std::string Unregister(int gameNumber) {
    CoutCapture capture;
    GameCounter(session_.Link()).UnregisterGame(gameNumber);
    return capture.text();
  }
  int Count(std::string& output) {
    CoutCapture capture;
    const int count = GameCounter(session_.Link()).CountGames();
    output = capture.text();
    return count;
  }

  TempDir cwd_;
  FtpServer server_;
  GameSession session_;
};

// ---- registering

TEST_F(GameCounterTest, RegisterTakesTheCountPlusOneWithinRange) {
  struct Case {
    const char* label;
    std::optional<std::string> counter;
    int number;
  };
  const std::vector<Case> cases = {
      {"absent", std::nullopt, 1},
      {"zero", "0\n", 1},
      {"one", "1\n", 2},
      {"three", "3\n", 4},
      {"top of range", "1000\n", 1001},
      {"above range", "1001\n", 1},
      {"largest int", "2147483647\n", 1},
      {"negative", "-3\n", 1},
      {"empty", "", 1},
      {"not a number", "games\n", 1},
      {"number after spaces, words after it", "  42 words\n", 43},
      {"Windows line ends", "\r\n7\r\n", 8},
      {"beyond 32 bits", "2147483648\n", 1},
      {"below 32 bits", "-2147483649\n", 1},
      {"megabytes of garbage", kManyMegabytesOfGarbage, 1},
      {"megabytes of digits", kManyMegabytesOfDigits, 1},
      {"megabytes of spaces, then 7", kManyMegabytesOfSpacesThen7, 8},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.label);
    ServerCounter(row.counter);
    std::string output;
    EXPECT_EQ(Register(output), row.number);
    EXPECT_EQ(output, kUpdated);
    const std::string written = Written(std::to_string(row.number) + "\n");
    EXPECT_EQ(server_.Read(kCounter), written);
    EXPECT_EQ(ReadFile(kCounter), written);
  }
}

TEST_F(GameCounterTest, RegisterDoesNotSetTheSessionsGameNumber) {
  std::string output;
  EXPECT_EQ(Register(output), 1);
  EXPECT_EQ(session_.gameNumber, 0);
  EXPECT_FALSE(session_.IsActive());
}

TEST_F(GameCounterTest, RegisterSkipsNumbersWhoseLogIsOnTheServer) {
  struct Case {
    const char* label;
    std::optional<std::string> counter;
    std::vector<int> logsOnServer;
    int number;
  };
  const std::vector<Case> cases = {
      {"next number in use", "1\n", {2}, 3},
      {"two numbers in use", "1\n", {2, 3}, 4},
      {"gaps do not matter", "1\n", {3}, 2},
      {"first game, left-over log", std::nullopt, {1}, 2},
      {"never above the top of the range", "1000\n", {1001}, 1001},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.label);
    for (const auto& entry : fs::directory_iterator(server_.root())) fs::remove(entry.path());
    ServerCounter(row.counter);
    for (int log : row.logsOnServer) server_.Put(files::PublishedLogName(log), "in play");
    std::string output;
    EXPECT_EQ(Register(output), row.number);
    EXPECT_EQ(output, kUpdated);
    // The counter keeps counting games, whatever number was handed out.
    const int count = row.counter ? std::stoi(*row.counter) : 0;
    EXPECT_EQ(server_.Read(kCounter), Written(std::to_string(count + 1) + "\n"));
    for (int log : row.logsOnServer) EXPECT_EQ(server_.Read(files::PublishedLogName(log)), "in play");
  }
}

TEST_F(GameCounterTest, RegisterWithoutLocalFileStillHandsOutANumber) {
  fs::create_directory(kCounter);  // the local copy cannot be created
  std::string output;
  EXPECT_EQ(Register(output), 1);
  EXPECT_EQ(output, std::string("Unable to create games.txt file on hard disk.\n") + kUploadFailed);
  EXPECT_FALSE(server_.Has(kCounter));
}

// ---- unregistering

TEST_F(GameCounterTest, UnregisterTheLastGameDeletesCounterAndLogSilently) {
  ServerCounter("1\n");
  server_.Put("play5.log", "final");
  EXPECT_EQ(Unregister(5), "");
  EXPECT_FALSE(server_.Has(kCounter));
  EXPECT_FALSE(server_.Has("play5.log"));
  EXPECT_EQ(ReadFile(kCounter), "1\n");
}

TEST_F(GameCounterTest, UnregisterLowersTheCountAndDeletesTheGamesLog) {
  struct Case {
    const char* label;
    std::string counter;
    std::string written;
  };
  const std::vector<Case> cases = {
      {"three", "3\n", "2\n"},
      {"zero", "0\n", "-1\n"},
      {"no number reads as zero", "games\n", "-1\n"},
      {"far above range", "5000\n", "4999\n"},
      {"lowest int stays", "-2147483648\n", "-2147483648\n"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.label);
    ServerCounter(row.counter);
    server_.Put("play7.log", "final");
    server_.Put("play2.log", "another game");
    EXPECT_EQ(Unregister(7), kUpdated);
    EXPECT_EQ(server_.Read(kCounter), Written(row.written));
    EXPECT_EQ(ReadFile(kCounter), Written(row.written));
    EXPECT_FALSE(server_.Has("play7.log"));
    EXPECT_TRUE(server_.Has("play2.log"));
  }
}

TEST_F(GameCounterTest, UnregisterWithoutCounterChangesNothing) {
  server_.Put("play5.log", "final");
  EXPECT_EQ(Unregister(5), kUploadFailed);
  EXPECT_TRUE(server_.Has("play5.log"));
  EXPECT_FALSE(server_.Has(kCounter));
}

TEST_F(GameCounterTest, UnregisterMessageFollowsTheUploadNotTheDelete) {
  ServerCounter("3\n");  // no play7.log on the server: the delete fails
  EXPECT_EQ(Unregister(7), kUpdated);
  EXPECT_EQ(server_.Read(kCounter), Written("2\n"));
}

// ---- counting

TEST_F(GameCounterTest, CountReportsTheNumberReadFromTheCounter) {
  struct Case {
    const char* label;
    std::string counter;
    int count;
    std::string output;
  };
  const std::vector<Case> cases = {
      {"two", "2\n", 2, "\nThere are 2 games in progress.\n"},
      {"one", "1\n", 1, "\nThere is 1 game in progress.\n"},
      {"zero", "0\n", 0, "\nThere are 0 games in progress.\n"},
      {"negative", "-4\n", -4, "\nThere are -4 games in progress.\n"},
      {"words after the number", "  42 words\n", 42, "\nThere are 42 games in progress.\n"},
      {"empty", "", 0, "\nThere are 0 games in progress.\n"},
      {"not a number", "games\n", 0, "\nThere are 0 games in progress.\n"},
      {"beyond 32 bits", "99999999999\n", 0, "\nThere are 0 games in progress.\n"},
      {"megabytes of garbage", kManyMegabytesOfGarbage, 0, "\nThere are 0 games in progress.\n"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.label);
    ServerCounter(row.counter);
    std::string output;
    EXPECT_EQ(Count(output), row.count);
    EXPECT_EQ(output, row.output);
    EXPECT_EQ(server_.Read(kCounter), row.counter);
    EXPECT_EQ(ReadFile(kCounter), row.counter);
  }
}

TEST_F(GameCounterTest, CountWithoutCounterReportsNoGamesAndKeepsTheLocalCopy) {
  WriteFile(kCounter, "9\n");
  std::string output;
  EXPECT_EQ(Count(output), 0);
  EXPECT_EQ(output, "There are no games in progress.\n");
  EXPECT_EQ(ReadFile(kCounter), "9\n");
  EXPECT_FALSE(server_.Has(kCounter));
}

// ---- a server that refuses every change

class ReadOnlyGameCounterTest : public GameCounterTest {
 protected:
  static FtpServer::Options ReadOnly() {
    FtpServer::Options options;
    options.readOnly = true;
    return options;
  }
  ReadOnlyGameCounterTest() : GameCounterTest(ReadOnly()) {}
};

TEST_F(ReadOnlyGameCounterTest, RegisterStillReturnsItsNumberWhenTheUploadFails) {
  ServerCounter("3\n");
  std::string output;
  EXPECT_EQ(Register(output), 4);
  EXPECT_EQ(output, kUploadFailed);
  EXPECT_EQ(server_.Read(kCounter), "3\n");
  EXPECT_EQ(ReadFile(kCounter), Written("4\n"));

  ServerCounter(std::nullopt);
  EXPECT_EQ(Register(output), 1);
  EXPECT_EQ(output, kUploadFailed);
  EXPECT_EQ(ReadFile(kCounter), Written("1\n"));
}

TEST_F(ReadOnlyGameCounterTest, UnregisterReportsTheFailedUpload) {
  ServerCounter("3\n");
  server_.Put("play7.log", "final");
  EXPECT_EQ(Unregister(7), kUploadFailed);
  EXPECT_EQ(server_.Read(kCounter), "3\n");
  EXPECT_TRUE(server_.Has("play7.log"));
  EXPECT_EQ(ReadFile(kCounter), Written("2\n"));
}

}  // namespace

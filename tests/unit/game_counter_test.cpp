// The games counter on a real FTP server: registering, unregistering and counting games,
// the exact messages, the server's counter and the local copy; a counter held by another
// host, claims left by holders that went away, and a server that breaks off a request.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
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

// The same name serves both sides: ReadFile(kCounter) reads the local copy in the working
// directory, server_.Read(kCounter) the one on the server.
constexpr char kCounter[] = "games.txt";
// Tests compare the whole output for equality, so the text carries the line end that the sink in
// Counter() adds to each message.
constexpr char kUpdated[] = "The games.txt file has been successfully updated.\n";
constexpr char kUploadFailed[] = "Failed to upload games.txt\n";

// Counter contents that are not a plain small number.
const std::string kManyMegabytesOfGarbage(5 << 20, 'x');
// Far more digits than an int holds, so it has to be treated as out of range: registering on it is
// expected to give 1.
const std::string kManyMegabytesOfDigits(5 << 20, '7');
// The number stands behind 5,242,880 spaces. A reader that looked only at the start of the file
// would miss it and hand out 1, not 8.
const std::string kManyMegabytesOfSpacesThen7 = std::string(5 << 20, ' ') + "7\n";

// A counter as the program writes it, through a text-mode stream: on Windows every line
// end becomes CR LF.
std::string Written(std::string text) {
#ifdef _WIN32
  // The search goes on at + 2, past the CR LF just put in. From at + 1 it would find the same line
  // feed again and never end.
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2)) {
    text.replace(at, 1, "\r\n");
  }
#endif
  return text;
}

// What std::cout receives while it lives.
class CoutCapture {
 public:
  // rdbuf(new) returns the buffer it replaces, which is kept for the destructor. captured_ must
  // stay declared before previous_: members are built in declaration order, and this initializer
  // already uses captured_.
  CoutCapture() : previous_(std::cout.rdbuf(captured_.rdbuf())) {}
  // Runs before captured_ is destroyed, so std::cout is not left pointing at a buffer that is
  // gone.
  ~CoutCapture() { std::cout.rdbuf(previous_); }
  std::string text() const { return captured_.str(); }

 private:
  std::ostringstream captured_;
  std::streambuf* previous_;
};

// A claim and a next count of a holder that went away, as they lie on the server.
constexpr char kClaimA[] = "games.txt.claim-00000000000000aa";
// Shares its suffix with kClaimA, so the two belong to one holder; kClaimB belongs to a different
// one. The take-over cases below depend on that difference.
constexpr char kNextA[] = "games.txt.next-00000000000000aa";
constexpr char kClaimB[] = "games.txt.claim-00000000000000bb";

// Waits that keep the tests short: a claim is stale after 300 ms.
counter::HoldTiming ShortTiming() {
  // The stale time lies well below the give-up time, so a left-over claim can be taken over before
  // the waiting ends.
  counter::HoldTiming timing;
  timing.staleMillis = 300;
  timing.giveUpMillis = 4000;
  return timing;
}

// Each TEST_F gets a fresh object, hence its own server, session and working directory, but the
// rows of a table inside one test share them. Members are destroyed in reverse order, so the
// session goes before the server it is connected to.
class GameCounterTest : public ::testing::Test {
 protected:
  // server_ is built here, before any part of a derived fixture exists. Derived fixtures therefore
  // pass their options through this constructor, from static functions that need no object.
  explicit GameCounterTest(FtpServer::Options options = {}) : server_(std::move(options)) {}

  // The names in the server's folder, sorted.
  std::vector<std::string> ServerNames() const {
    // directory_iterator gives names in no fixed order; sorting makes the result comparable with a
    // literal list.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(server_.root())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  // Empties only the server's folder. The local copy of the counter stays in the working directory
  // from one row to the next.
  void ClearServer() {
    for (const auto& entry : fs::directory_iterator(server_.root())) fs::remove(entry.path());
  }

  // A fatal failure here keeps the test body from running, so tests can rely on a connected
  // session.
  void SetUp() override {
    ASSERT_TRUE(server_.running());
    ASSERT_TRUE(session_.Connect(AccountOf(server_)));
  }

  // Puts the counter on the server, or takes it away when there is none.
  void ServerCounter(const std::optional<std::string>& content) {
    // nullopt means no file at all, which is a different case from an empty string, an existing
    // file of length zero. Removing a counter that is not there is no error.
    if (content) server_.Put(kCounter, *content);
    else fs::remove(server_.root() / kCounter);
  }

  // A counter whose messages are kept, one line each with its line end.
  GameCounter Counter(std::string& output) {
    // Clearing first means that output holds the messages of this one counter only. The sink keeps
    // a reference to output, so the string must outlive the returned object. timing_ is read at
    // this moment, so a test can change it before its first call.
    output.clear();
    return GameCounter(
        session_.Folder(), [&output](const std::string& line) { output += line + "\n"; },
        timing_);
  }
  // Every call goes through a new GameCounter, so nothing carries over between calls except what
  // lies on the server and in the local copy.
  std::optional<int> Register(std::string& output) { return Counter(output).RegisterGame(); }
  // Drops the UnregisterResult and returns the messages; tests that need the result call
  // Counter(output).UnregisterGame themselves.
  std::string Unregister(int gameNumber) {
    std::string output;
    Counter(output).UnregisterGame(gameNumber);
    return output;
  }
  int Count(std::string& output) {
    // A failed count and a true zero both come back as 0 here. Only the messages tell them apart:
    // "Unable to reach the server." against "There are 0 games in progress."
    int count = 0;
    static_cast<void>(Counter(output).CountGames(count));  // the count and the messages tell
    return count;
  }

  TempDir cwd_;
  FtpServer server_;
  GameSession session_;
  counter::HoldTiming timing_ = ShortTiming();
};

// ---- registering

TEST_F(GameCounterTest, RegisterTakesTheCountPlusOneWithinRange) {
  // A count from 0 to 1000 gives the count plus one, so 1000 gives 1001. Anything above, below
  // zero or unreadable starts again at 1; for 2147483647 this also avoids an addition that would
  // overflow an int.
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
    // One expected text for both places: the number returned, the server's counter and the local
    // copy have to agree after each registration.
    const std::string written = Written(std::to_string(row.number) + "\n");
    EXPECT_EQ(server_.Read(kCounter), written);
    EXPECT_EQ(ReadFile(kCounter), written);
  }
}

TEST_F(GameCounterTest, RegisterDoesNotSetTheSessionsGameNumber) {
  std::string output;
  // The number is only returned. The session stays inactive with number 0, so recording the number
  // is left to the caller.
  EXPECT_EQ(Register(output), 1);
  EXPECT_EQ(session_.GameNumber(), 0);
  EXPECT_FALSE(session_.IsActive());
}

TEST_F(GameCounterTest, RegisterSkipsNumbersWhoseLogIsOnTheServer) {
  struct Case {
    const char* label;
    std::optional<std::string> counter;
    std::vector<int> logsOnServer;
    int number;
  };
  // The search starts at the count plus one and moves up while a log with that number exists. With
  // count 1 and logs 2 and 3, it passes 2 and 3 and takes 4; with log 3 alone, 2 is free at once.
  // At 1001 it stops, even though that log exists.
  const std::vector<Case> cases = {
      {"next number in use", "1\n", {2}, 3},
      {"two numbers in use", "1\n", {2, 3}, 4},
      {"gaps do not matter", "1\n", {3}, 2},
      {"first game, left-over log", std::nullopt, {1}, 2},
      {"never above the top of the range", "1000\n", {1001}, 1001},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.label);
    ClearServer();
    ServerCounter(row.counter);
    for (int log : row.logsOnServer) server_.Put(files::PublishedLogName(log), "in play");
    std::string output;
    EXPECT_EQ(Register(output), row.number);
    EXPECT_EQ(output, kUpdated);
    // The counter says the number handed out, so the next host looks beyond it.
    EXPECT_EQ(server_.Read(kCounter), Written(std::to_string(row.number) + "\n"));
    // Handing out a number does not touch the logs, not even in the last row, where the number
    // given is the one already in use.
    for (int log : row.logsOnServer) EXPECT_EQ(server_.Read(files::PublishedLogName(log)), "in play");
  }
}

TEST_F(GameCounterTest, RegisterWithoutLocalFileStillHandsOutANumber) {
  // A directory of that name blocks the creation of a file with the same name.
  fs::create_directory(kCounter);  // the local copy cannot be created
  std::string output;
  // A local failure still yields a number although nothing reaches the server. When the server
  // itself refuses or breaks off the upload, the tests further down expect no number.
  EXPECT_EQ(Register(output), 1);
  EXPECT_EQ(output, std::string("Unable to create games.txt file on hard disk.\n") + kUploadFailed);
  EXPECT_FALSE(server_.Has(kCounter));
}

// ---- unregistering

TEST_F(GameCounterTest, UnregisterTheLastGameDeletesCounterAndLogSilently) {
  // From 1 the count falls to 0, and the counter is deleted rather than written as zero. Nothing
  // is uploaded, so there is no message, and the local copy keeps the "1" that was downloaded.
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
  // The count is lowered by one but not below 0, so -2147483648 becomes 0 instead of overflowing.
  // Unlike registering, there is no upper limit: 5000 becomes 4999. A counter already at 0 is
  // written again as 0; only a count of exactly 1 removes the file.
  const std::vector<Case> cases = {
      {"three", "3\n", "2\n"},
      {"zero stays zero", "0\n", "0\n"},
      {"no number reads as zero", "games\n", "0\n"},
      {"far above range", "5000\n", "4999\n"},
      {"below zero becomes zero", "-3\n", "0\n"},
      {"lowest int becomes zero", "-2147483648\n", "0\n"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.label);
    ServerCounter(row.counter);
    server_.Put("play7.log", "final");
    // A second game's log shows that only the log of the number passed in is deleted.
    server_.Put("play2.log", "another game");
    EXPECT_EQ(Unregister(7), kUpdated);
    EXPECT_EQ(server_.Read(kCounter), Written(row.written));
    EXPECT_EQ(ReadFile(kCounter), Written(row.written));
    EXPECT_FALSE(server_.Has("play7.log"));
    EXPECT_TRUE(server_.Has("play2.log"));
  }
}

TEST_F(GameCounterTest, UnregisterWithoutCounterStillDeletesTheGamesLog) {
  server_.Put("play5.log", "final");
  server_.Put("play6.log", "another game");
  std::string output;
  // Message and result differ here: the user reads that the upload failed, while the result counts
  // as success.
  const UnregisterResult result = Counter(output).UnregisterGame(5);
  EXPECT_EQ(output, kUploadFailed);
  EXPECT_TRUE(result.ok()) << "no counter is nothing to lower";
  EXPECT_EQ(ServerNames(), std::vector<std::string>{"play6.log"});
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
  // The singular is used for exactly 1. Negative, unreadable and too large values all count as 0,
  // and the message still opens with a blank line because a counter exists.
  const std::vector<Case> cases = {
      {"two", "2\n", 2, "\nThere are 2 games in progress.\n"},
      {"one", "1\n", 1, "\nThere is 1 game in progress.\n"},
      {"zero", "0\n", 0, "\nThere are 0 games in progress.\n"},
      {"negative counts as none", "-4\n", 0, "\nThere are 0 games in progress.\n"},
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
    // Compared with the raw content, without Written(): counting uploads nothing, and the local
    // copy is the downloaded bytes, not text written through a stream.
    EXPECT_EQ(server_.Read(kCounter), row.counter);
    EXPECT_EQ(ReadFile(kCounter), row.counter);
  }
}

TEST_F(GameCounterTest, CountWithoutCounterReportsNoGamesAndKeepsTheLocalCopy) {
  // The 9 would show up in the count if an old local copy were used in place of the missing
  // counter.
  WriteFile(kCounter, "9\n");
  std::string output;
  EXPECT_EQ(Count(output), 0);
  EXPECT_EQ(output, "There are no games in progress.\n");
  EXPECT_EQ(ReadFile(kCounter), "9\n");
  EXPECT_FALSE(server_.Has(kCounter));
}

// ---- where the messages go

TEST_F(GameCounterTest, MessagesGoToStandardOutputUnlessASinkIsGiven) {
  ServerCounter("2\n");
  // Standard output goes into capture until the test ends, so the last check can show that the
  // counter with its own sink added nothing.
  CoutCapture capture;
  int count = 0;
  EXPECT_TRUE(GameCounter(session_.Folder()).CountGames(count).ok());
  EXPECT_EQ(count, 2);
  EXPECT_EQ(capture.text(), "\nThere are 2 games in progress.\n");

  std::vector<std::string> lines;
  // This sink stores each line as it comes, without a line end. The blank line before the count
  // therefore arrives as an empty string of its own.
  GameCounter counter(session_.Folder(),
                      [&lines](const std::string& line) { lines.push_back(line); });
  EXPECT_EQ(counter.RegisterGame(), 3);
  EXPECT_TRUE(counter.CountGames(count).ok());
  EXPECT_EQ(count, 3);
  EXPECT_EQ(lines, (std::vector<std::string>{"The games.txt file has been successfully updated.",
                                             "", "There are 3 games in progress."}));
  EXPECT_EQ(capture.text(), "\nThere are 2 games in progress.\n") << "nothing more on stdout";
}

// ---- a counter held by another host

TEST_F(GameCounterTest, CountReadsTheCounterWhileAnotherHostHoldsIt) {
  struct Case {
    const char* label;
    std::vector<std::pair<std::string, std::string>> files;
    std::string output;
  };
  // Without games.txt the count is read from a claim, or from a next count when there is no claim.
  // If one holder left both, the claim counts: 3, not 4. Names that merely begin like the counter
  // are ignored.
  const std::vector<Case> cases = {
      {"claimed", {{kClaimA, "3\n"}}, "\nThere are 3 games in progress.\n"},
      {"next count written, claim given up",
       {{kNextA, "4\n"}},
       "\nThere are 4 games in progress.\n"},
      {"next count written, claim still there",
       {{kClaimA, "3\n"}, {kNextA, "4\n"}},
       "\nThere are 3 games in progress.\n"},
      {"no counter, other names only", {{"games.txt.claim-xyz", "3\n"}, {"games.txt.old", "5\n"}},
       "There are no games in progress.\n"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.label);
    ClearServer();
    for (const auto& [name, content] : row.files) server_.Put(name, content);
    std::string output;
    Count(output);
    EXPECT_EQ(output, row.output);
    std::vector<std::string> names;
    for (const auto& [name, content] : row.files) names.push_back(name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(ServerNames(), names) << "a spectator changes nothing";
    EXPECT_FALSE(fs::exists(kClaimA)) << "no working file but the local copy";
  }
}

TEST_F(GameCounterTest, RegisterWaitsForAHolderAndTakesTheCountItGivesBack) {
  // A holder is taken to have gone away only after 20 s, far beyond the wait for one that
  // gives the counter back: however slow the machine, the two cannot be confused.
  timing_.staleMillis = 20000;
  timing_.giveUpMillis = 30000;
  server_.Put(kClaimA, "3\n");
  // The other host gives the counter back, raised, a moment later.
  std::thread holder([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    // The next count is put down before the claim goes, and the rename comes last, so some name
    // holds the count at every moment. With a gap between them, Register could find no counter and
    // start at 1.
    server_.Put(kNextA, "4\n");
    fs::remove(server_.root() / kClaimA);
    fs::rename(server_.root() / kNextA, server_.root() / kCounter);
  });
  std::string output;
  const auto started = std::chrono::steady_clock::now();
  const std::optional<int> number = Register(output);
  const auto waited = std::chrono::steady_clock::now() - started;
  // Joined before the checks because destroying a std::thread that is still joinable ends the
  // program.
  holder.join();
  // 4 given back plus one is 5. Taking over the claim with its 3 would have given 4.
  EXPECT_EQ(number, 5);
  EXPECT_EQ(output, kUpdated);
  EXPECT_EQ(ServerNames(), std::vector<std::string>{kCounter});
  EXPECT_EQ(server_.Read(kCounter), Written("5\n"));
  EXPECT_LT(waited, std::chrono::seconds(15)) << "a live holder is waited for, not taken over";
}

TEST_F(GameCounterTest, NamesLeftByHoldersThatWentAwayAreTakenOverAfterTheTimeOut) {
  struct Case {
    const char* label;
    std::vector<std::pair<std::string, std::string>> files;
    int number;
  };
  // The number shows which file was used. A claim of 2 beside its own next count of 3 gives 2 + 1
  // = 3, so the claim counts. In the last row the next count's own claim is gone, and its 9 gives
  // 10, although another holder's claim with 8 is there.
  const std::vector<Case> cases = {
      {"a claim", {{kClaimA, "4\n"}}, 5},
      {"a next count whose claim was given up", {{kNextA, "6\n"}}, 7},
      {"a claim and its next count: the claim was never given up",
       {{kClaimA, "2\n"}, {kNextA, "3\n"}}, 3},
      {"a first counter that was being made", {{kClaimB, "0\n"}}, 1},
      {"two holders' left-overs", {{kClaimB, "8\n"}, {kNextA, "9\n"}}, 10},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.label);
    ClearServer();
    for (const auto& [name, content] : row.files) server_.Put(name, content);
    std::string output;
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(Register(output), row.number);
    // Only a lower limit is checked: taking over before the stale time would be wrong, while a
    // slow machine may take longer.
    EXPECT_GE(std::chrono::steady_clock::now() - started,
              std::chrono::milliseconds(timing_.staleMillis));
    EXPECT_EQ(output, kUpdated);
    EXPECT_EQ(ServerNames(), std::vector<std::string>{kCounter}) << "nothing else is left";
    EXPECT_EQ(server_.Read(kCounter), Written(std::to_string(row.number) + "\n"));
  }
}

TEST_F(GameCounterTest, UnregisterTakesOverAStaleClaimToo) {
  server_.Put(kClaimA, "1\n");
  server_.Put("play4.log", "final");
  // The claim held 1, so after the take-over the last game ends: claim, counter and log all go,
  // without a message.
  EXPECT_EQ(Unregister(4), "");
  EXPECT_EQ(ServerNames(), std::vector<std::string>{});
}

TEST_F(GameCounterTest, ANewCounterGoesUpWithNothingElseLeft) {
  std::string output;
  EXPECT_EQ(Register(output), 1);
  // Checked after each step, since a claim or next count left behind would make the next call wait
  // until it went stale.
  EXPECT_EQ(ServerNames(), std::vector<std::string>{kCounter});
  EXPECT_EQ(Register(output), 2);
  EXPECT_EQ(ServerNames(), std::vector<std::string>{kCounter});
  EXPECT_EQ(Unregister(2), kUpdated);
  EXPECT_EQ(Unregister(1), "");
  EXPECT_EQ(ServerNames(), std::vector<std::string>{});
  EXPECT_FALSE(fs::exists(kClaimA));
  for (const auto& entry : fs::directory_iterator(".")) {
    EXPECT_EQ(entry.path().filename(), kCounter) << "only the local copy stays";
  }
}

// ---- a server that cannot be reached

TEST_F(GameCounterTest, AStoppedServerChangesNothingAndGetsNoNumber) {
  ServerCounter("3\n");
  server_.Put("play2.log", "in play");
  // The folder stays on disk after the stop, so its files can still be checked below.
  server_.Stop();
  std::string output;
  EXPECT_EQ(Register(output), std::nullopt);
  EXPECT_EQ(output, "Unable to reach the server. Try again later.\n");
  EXPECT_EQ(Count(output), 0);
  EXPECT_EQ(output, "Unable to reach the server.\n");
  // Counter and log are reported separately, and ok() is false when both fail.
  const UnregisterResult result = Counter(output).UnregisterGame(2);
  EXPECT_EQ(result.counter.status, platform::RemoteStatus::kConnectionLost);
  EXPECT_EQ(result.log.status, platform::RemoteStatus::kConnectionLost);
  EXPECT_FALSE(result.ok());
  EXPECT_EQ(output, kUploadFailed);
  EXPECT_EQ(ServerNames(), (std::vector<std::string>{kCounter, "play2.log"}));
  EXPECT_EQ(server_.Read(kCounter), "3\n");
}

// A server that goes away in the middle: it breaks off every download of the counter (and
// of its claims) but does everything else.
class BreakingGameCounterTest : public GameCounterTest {
 protected:
  static FtpServer::Options BreaksCounterDownloads() {
    FtpServer::Options options;
    // Matches downloads of the counter and of names that begin with it, but not of the logs.
    options.breakOn = {"RETR:games.txt"};
    return options;
  }
  BreakingGameCounterTest() : GameCounterTest(BreaksCounterDownloads()) {}
};

TEST_F(BreakingGameCounterTest, AFailedReadLeavesTheCounterAsItWas) {
  ServerCounter("3\n");
  server_.Put("play7.log", "final");
  std::string output;
  EXPECT_EQ(Register(output), std::nullopt);
  EXPECT_EQ(output, "Unable to reach the server. Try again later.\n");
  // The counter lies under its own name with no claim beside it: a failed read leaves no hold
  // behind.
  EXPECT_EQ(ServerNames(), (std::vector<std::string>{kCounter, "play7.log"}));
  EXPECT_EQ(server_.Read(kCounter), "3\n");

  EXPECT_EQ(Count(output), 0);
  EXPECT_EQ(output, "Unable to reach the server.\n");

  // Leaving cannot lower the count, but the game's log goes all the same.
  const UnregisterResult result = Counter(output).UnregisterGame(7);
  EXPECT_EQ(result.counter.status, platform::RemoteStatus::kConnectionLost);
  EXPECT_TRUE(result.log.ok());
  EXPECT_EQ(output, kUploadFailed);
  EXPECT_EQ(ServerNames(), std::vector<std::string>{kCounter});
  EXPECT_EQ(server_.Read(kCounter), "3\n");
}

// A server that breaks off the upload of every new count: the hold is given back unchanged.
class BreakingUploadGameCounterTest : public GameCounterTest {
 protected:
  static FtpServer::Options BreaksNewCounts() {
    FtpServer::Options options;
    // Only uploads of a next count break; renames, deletes and downloads work, which is what lets
    // the hold be given back.
    options.breakOn = {"STOR:games.txt.next-"};
    return options;
  }
  BreakingUploadGameCounterTest() : GameCounterTest(BreaksNewCounts()) {}
};

TEST_F(BreakingUploadGameCounterTest, ACountThatCannotBePutBackHandsOutNoNumber) {
  ServerCounter("3\n");
  server_.Put("play9.log", "final");
  std::string output;
  // The counter still says 3, so the next host would be given 4 as well if this call had handed it
  // out.
  EXPECT_EQ(Register(output), std::nullopt) << "a number the counter does not count";
  EXPECT_EQ(output, std::string(kUploadFailed) + "Unable to reach the server. Try again later.\n");
  EXPECT_EQ(ServerNames(), (std::vector<std::string>{kCounter, "play9.log"}));
  EXPECT_EQ(server_.Read(kCounter), "3\n");

  const UnregisterResult result = Counter(output).UnregisterGame(9);
  EXPECT_EQ(result.counter.status, platform::RemoteStatus::kConnectionLost);
  EXPECT_TRUE(result.log.ok());
  EXPECT_EQ(output, kUploadFailed);
  EXPECT_EQ(ServerNames(), std::vector<std::string>{kCounter});
  EXPECT_EQ(server_.Read(kCounter), "3\n");

  // The last game's end needs no upload: it goes through.
  ServerCounter("1\n");
  // From 1 the counter is deleted, so the broken upload is not used and no message appears.
  EXPECT_EQ(Unregister(9), "");
  EXPECT_EQ(ServerNames(), std::vector<std::string>{});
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

// A counter that the server refuses counts no game: no number is given, the user is told
// that the account may not write (in the server's words), and the server is left as it was.
TEST_F(ReadOnlyGameCounterTest, RegisterGivesNoNumberWhenTheServerRefusesTheCounter) {
  // The same text is expected with and without a counter on the server. It quotes the server's
  // reply, unlike a lost connection, which only says to try again later.
  const std::string refused =
      std::string(kUploadFailed) +
      "This account may not write to the server (550 Not enough privileges.).\n";
  ServerCounter("3\n");
  std::string output;
  EXPECT_EQ(Register(output), std::nullopt);
  EXPECT_EQ(output, refused);
  EXPECT_EQ(server_.Read(kCounter), "3\n");

  // With no counter to begin with, the refused first upload must not turn into game number 1.
  ServerCounter(std::nullopt);
  EXPECT_EQ(Register(output), std::nullopt);
  EXPECT_EQ(output, refused);
  EXPECT_FALSE(server_.Has(kCounter));
}

TEST_F(ReadOnlyGameCounterTest, UnregisterReportsTheFailedUpload) {
  ServerCounter("3\n");
  server_.Put("play7.log", "final");
  EXPECT_EQ(Unregister(7), kUploadFailed);
  EXPECT_EQ(server_.Read(kCounter), "3\n");
  EXPECT_TRUE(server_.Has("play7.log"));
  // The local copy is written before the upload, so it already says 2 while the server keeps 3.
  EXPECT_EQ(ReadFile(kCounter), Written("2\n"));
}

}  // namespace

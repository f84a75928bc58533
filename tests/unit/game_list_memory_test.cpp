// The list of games on the folder in memory, with a fault at each step: the list fails only
// when the folder cannot be listed; a game whose facts or end cannot be read is listed all
// the same, without them; nothing is ever written.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "directory/game_list.h"
#include "pbp/latest_situation.h"
#include "support/memory_folder.h"
#include "support/remote_result_print.h"
#include "support/temp_dir.h"

namespace {

using platform::RemoteResult;
using platform::RemoteStatus;
using testsupport::MemoryFolder;
using testsupport::TempDir;

// Binary mode keeps the bytes as they are on every platform. A file that cannot be opened gives an
// empty string, not an error.
std::string Sample(const std::string& name) {
  std::ifstream in(std::string(GRIDCASTER_SOURCE_DIR) + "/samples/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Read once before the tests start, when no assertion can run; the test checks first that it is
// not empty.
const std::string kWholeGame = Sample("game1.log");

void TwoGames(MemoryFolder& folder) {
  folder.Put("games.txt", "2\n");
  folder.Put("play1.log", kWholeGame);
  folder.Put("play2.log", kWholeGame);
  folder.Put("play_copy.log", kWholeGame);  // no game: no number downloads it
}

struct Fault {
  const char* label;
  RemoteResult result;
};

TEST(GameListInMemory, AFaultAtAnyStepListsEveryGameThatTheListingShows) {
  ASSERT_FALSE(kWholeGame.empty());
  // A first run without faults counts the calls that a list makes. The loops below then fail each
  // of them once per kind of fault, so a call added to ListGames is covered without changing the
  // test.
  std::size_t steps = 0;
  {
    TempDir cwd;
    MemoryFolder folder;
    TwoGames(folder);
    std::vector<ListedGame> games;
    ASSERT_TRUE(ListGames(folder, games).ok());
    ASSERT_EQ(games.size(), 2u);
    steps = folder.CallCount();
  }
  const std::vector<Fault> faults = {{"connection lost", MemoryFolder::ConnectionLost()},
                                     {"no answer in time", MemoryFolder::TimedOut()},
                                     {"refused", MemoryFolder::Refused()},
                                     {"no part of a file", RemoteResult::Failure(
                                                               RemoteStatus::kRangeRefused)}};
  for (const Fault& fault : faults) {
    for (std::size_t step = 1; step <= steps; ++step) {
      SCOPED_TRACE(std::string(fault.label) + " at call " + std::to_string(step));
      TempDir cwd;
      MemoryFolder folder;
      TwoGames(folder);
      const std::vector<std::string> before = folder.Names();
      folder.FailCall(static_cast<int>(step), fault.result);
      // Starts with one entry that does not belong, so an empty list or exactly two games proves
      // that the old content was replaced.
      std::vector<ListedGame> games = {ListedGame{}};
      const RemoteResult listed = ListGames(folder, games);
      // FailCall counts from 1 and Calls() is indexed from 0, hence step - 1. The kind of call
      // that failed decides what is expected: only a failed listing fails the whole list.
      if (folder.Calls()[step - 1].operation == MemoryFolder::Operation::kList) {
        EXPECT_EQ(listed, fault.result);
        EXPECT_TRUE(games.empty());
      } else {
        ASSERT_TRUE(listed.ok());
        ASSERT_EQ(games.size(), 2u);
        EXPECT_EQ(games[0].number, 1);
        EXPECT_EQ(games[1].number, 2);
        // At most the game whose call failed lacks its situation.
        int withSituation = 0;
        for (const ListedGame& game : games) {
          if (game.situation) {
            ++withSituation;
            // A situation that is present has to equal the one from the whole log; a partly read
            // one does not pass.
            EXPECT_EQ(game.situation, pbp::LatestSituation(kWholeGame, 0));
          }
        }
        // One call fails per run, so at least one of the two games must keep its situation.
        EXPECT_GE(withSituation, 1);
      }
      EXPECT_EQ(folder.Names(), before);
      // Equal names would not reveal a file overwritten under its own name, so the operations
      // themselves are checked too.
      for (const MemoryFolder::Call& call : folder.Calls()) {
        EXPECT_TRUE(call.operation == MemoryFolder::Operation::kList ||
                    call.operation == MemoryFolder::Operation::kStat ||
                    call.operation == MemoryFolder::Operation::kReadFrom)
            << "a list reads, and nothing else";
      }
    }
  }
}

}  // namespace

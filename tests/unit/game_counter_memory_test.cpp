// The games counter and its hold on the folder in memory, with a fault at each step of
// registering, leaving and counting: whatever step fails, and however (the connection lost,
// no answer in time, a server that is full, a refusal, a request carried out whose answer
// was lost), no two hosts get the same number, the count is never lost, nothing is left
// on the server once the next host has come, and a spectator never changes anything.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "directory/game_counter.h"
#include "net/working_files.h"
#include "support/memory_folder.h"
#include "support/remote_result_print.h"
#include "support/temp_dir.h"

namespace {

using platform::RemoteResult;
using testsupport::MemoryFolder;
using testsupport::TempDir;

using Effect = MemoryFolder::Effect;

constexpr char kCounter[] = "games.txt";

// Waits that keep the sweeps to milliseconds: a token is stale after 30 ms.
counter::HoldTiming QuickTiming() {
  counter::HoldTiming timing;
  timing.staleMillis = 30;
  timing.backOffMinMillis = 1;
  timing.backOffMaxMillis = 3;
  timing.giveUpMillis = 2000;
  return timing;
}

struct Fault {
  const char* label;
  RemoteResult result;
  Effect effect;
};

std::vector<Fault> Faults() {
  return {
      {"connection lost", MemoryFolder::ConnectionLost(), Effect::kNothing},
      {"no answer in time", MemoryFolder::TimedOut(), Effect::kNothing},
      {"the server is full (421)", MemoryFolder::Busy(), Effect::kNothing},
      {"refused", MemoryFolder::Refused(), Effect::kNothing},
      {"done, but the answer was lost", MemoryFolder::ConnectionLost(), Effect::kCarriedOut},
  };
}

// A name of the counter while a host holds it.
bool IsToken(const std::string& name) {
  return name.rfind("games.txt.claim-", 0) == 0 || name.rfind("games.txt.next-", 0) == 0;
}

std::vector<std::string> Tokens(const MemoryFolder& folder) {
  std::vector<std::string> tokens;
  for (const std::string& name : folder.Names()) {
    if (IsToken(name)) tokens.push_back(name);
  }
  return tokens;
}

std::optional<int> CountOn(const MemoryFolder& folder) {
  const std::optional<std::string> text = folder.Read(kCounter);
  if (!text) return std::nullopt;
  return std::stoi(*text);
}

GameCounter Quiet(platform::RemoteFolder& folder) {
  return GameCounter(
      folder, [](const std::string&) {}, QuickTiming());
}

// The calls that a clean run of `step` makes on a folder laid out by `lay`.
std::size_t CallsOf(const std::function<void(MemoryFolder&)>& lay,
                    const std::function<void(MemoryFolder&)>& step) {
  TempDir cwd;
  MemoryFolder folder;
  lay(folder);
  step(folder);
  return folder.CallCount();
}

void ThreeGames(MemoryFolder& folder) {
  folder.Put(kCounter, "3\n");
  folder.Put("play7.log", "the game of the host that leaves");
}

TEST(GameCounterInMemory, AFaultAtAnyStepOfRegisteringNeverGivesANumberTwice) {
  const auto registering = [](MemoryFolder& folder) {
    static_cast<void>(Quiet(folder).RegisterGame());  // the number is what is judged below
  };
  const std::size_t steps = CallsOf(ThreeGames, registering);
  ASSERT_GE(steps, 3u);
  for (const Fault& fault : Faults()) {
    for (std::size_t step = 1; step <= steps; ++step) {
      SCOPED_TRACE(std::string(fault.label) + " at call " + std::to_string(step));
      TempDir cwd;
      MemoryFolder folder;
      ThreeGames(folder);
      folder.FailCall(static_cast<int>(step), fault.result, fault.effect);
      const std::optional<int> first = Quiet(folder).RegisterGame();
      // The next host comes along on a server that works.
      const std::optional<int> next = Quiet(folder).RegisterGame();
      ASSERT_TRUE(next.has_value());
      if (first) {
        EXPECT_EQ(*first, 4);
        EXPECT_GT(*next, *first);
      } else {
        EXPECT_GE(*next, 4);
      }
      // The counter says the last number handed out; none of its tokens is left.
      EXPECT_EQ(CountOn(folder), *next);
      EXPECT_EQ(Tokens(folder), std::vector<std::string>{});
      EXPECT_TRUE(folder.Has("play7.log"));
    }
  }
}

TEST(GameCounterInMemory, AFaultAtAnyStepOfLeavingNeverLosesTheCount) {
  const auto leaving = [](MemoryFolder& folder) {
    static_cast<void>(Quiet(folder).UnregisterGame(7));  // what happened is judged below
  };
  const std::size_t steps = CallsOf(ThreeGames, leaving);
  ASSERT_GE(steps, 4u);
  for (const Fault& fault : Faults()) {
    for (std::size_t step = 1; step <= steps; ++step) {
      SCOPED_TRACE(std::string(fault.label) + " at call " + std::to_string(step));
      TempDir cwd;
      MemoryFolder folder;
      ThreeGames(folder);
      folder.FailCall(static_cast<int>(step), fault.result, fault.effect);
      const UnregisterResult left = Quiet(folder).UnregisterGame(7);
      if (left.counter.ok()) {
        // Lowered once, whatever else failed.
        EXPECT_TRUE(CountOn(folder) == 2 || !Tokens(folder).empty());
      }
      if (left.log.ok()) {
        EXPECT_FALSE(folder.Has("play7.log"));
      }
      // A host that comes next finds a count of 2 or, when lowering failed, still 3.
      const std::optional<int> next = Quiet(folder).RegisterGame();
      ASSERT_TRUE(next.has_value());
      EXPECT_TRUE(*next == 3 || (*next == 4 && !left.counter.ok())) << *next;
      EXPECT_EQ(CountOn(folder), *next);
      EXPECT_EQ(Tokens(folder), std::vector<std::string>{});
    }
  }
}

TEST(GameCounterInMemory, AFaultAtAnyStepOfCountingChangesNothing) {
  const auto counting = [](MemoryFolder& folder) {
    int count = 0;
    static_cast<void>(Quiet(folder).CountGames(count));  // the count is judged below
  };
  const std::size_t steps = CallsOf(ThreeGames, counting);
  for (const Fault& fault : Faults()) {
    for (std::size_t step = 1; step <= steps + 1; ++step) {
      SCOPED_TRACE(std::string(fault.label) + " at call " + std::to_string(step));
      TempDir cwd;
      MemoryFolder folder;
      ThreeGames(folder);
      folder.FailCall(static_cast<int>(step), fault.result, fault.effect);
      std::vector<std::string> said;
      int count = -1;
      const RemoteResult counted =
          GameCounter(
              folder, [&said](const std::string& line) { said.push_back(line); }, QuickTiming())
              .CountGames(count);
      if (counted) {
        EXPECT_EQ(count, 3);
        EXPECT_EQ(said, (std::vector<std::string>{"", "There are 3 games in progress."}));
      } else {
        // A full server is told as what it is.
        EXPECT_EQ(count, 0);
        EXPECT_EQ(said, std::vector<std::string>{platform::IsServerBusy(fault.result)
                                                     ? "The server is busy (too many "
                                                       "connections). Try again later."
                                                     : "Unable to reach the server."});
      }
      EXPECT_EQ(folder.Names(), (std::vector<std::string>{kCounter, "play7.log"}));
      EXPECT_EQ(CountOn(folder), 3);
    }
  }
}

// Other hosts register while this one does, between any two of its calls: every host gets
// a number of its own, and the counter ends counting them all.
TEST(GameCounterInMemory, HostsThatRegisterBetweenAnyTwoCallsGetNumbersOfTheirOwn) {
  const std::size_t steps = CallsOf(ThreeGames, [](MemoryFolder& folder) {
    static_cast<void>(Quiet(folder).RegisterGame());  // only the count of calls is wanted
  });
  for (std::size_t step = 1; step <= steps; ++step) {
    SCOPED_TRACE("another host at call " + std::to_string(step));
    TempDir cwd;
    MemoryFolder folder;
    ThreeGames(folder);
    // The other host's registration, made on the server's files directly, as a host that
    // holds the counter for no time at all would make it.
    std::size_t calls = 0;
    folder.BeforeEachCall([&calls, step](MemoryFolder& server, const MemoryFolder::Call&) {
      if (++calls != step || !server.Has(kCounter)) return;
      const int count = std::stoi(*server.Read(kCounter));
      server.Put(kCounter, std::to_string(count + 1) + "\n");
    });
    const std::optional<int> number = Quiet(folder).RegisterGame();
    folder.ClearFaults();
    ASSERT_TRUE(number.has_value());
    const std::optional<int> count = CountOn(folder);
    ASSERT_TRUE(count.has_value());
    // This host's number is counted: the other host's, if it came first, was 4.
    EXPECT_TRUE((*number == 4 && *count >= 4) || (*number == 5 && *count == 5))
        << *number << " with a count of " << *count;
  }
}

// A server that lets the account read but not rename (an older kind of server, or one set up
// so): the plain download, change and upload, as older copies of the program make it.
TEST(GameCounterInMemory, AServerThatRenamesNothingGetsThePlainUpdate) {
  TempDir cwd;
  MemoryFolder folder;
  folder.renamesRefused = true;
  ThreeGames(folder);
  EXPECT_EQ(Quiet(folder).RegisterGame(), 4);
  EXPECT_EQ(CountOn(folder), 4);
  EXPECT_TRUE(Quiet(folder).UnregisterGame(7).ok());
  EXPECT_EQ(CountOn(folder), 3);
  EXPECT_FALSE(folder.Has("play7.log"));
  std::vector<std::string> names = folder.Names();
  names.erase(std::remove_if(names.begin(), names.end(),
                             [](const std::string& name) {
                               return name.rfind("games.txt.probe-", 0) == 0;
                             }),
              names.end());
  EXPECT_EQ(names, std::vector<std::string>{kCounter});
}

}  // namespace

// Hosts that register and leave at the same moment, each a process of its own with its own
// folder and connection, against every server of the matrix: they get different numbers,
// the counter never goes below 0, and nothing but the counter is left on the server.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "directory/game_counter.h"
#include "net/game_session.h"
#include "support/matrix_server.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::MatrixServer;
using testsupport::TempDir;

constexpr int kFailed = -1;  // a registration that handed out no number

// What one host does once the race starts; the numbers it reports.
using HostWork = std::function<std::vector<int>(GameCounter&)>;

// What one host reported: its numbers, and the counter's messages, for failure reports.
struct HostReport {
  std::vector<int> numbers;
  std::string messages;
};

// Runs `hosts` processes at the same moment: each connects, waits at a gate, and does its
// work when the gate opens. `started` runs in this process once they are all forked (a
// thread started before a fork would leave its locks held in every child). Returns each
// host's report.
std::vector<HostReport> RunTogether(const MatrixServer& server, int hosts, const HostWork& work,
                                    const std::function<void()>& started = [] {}) {
  int gate[2];
  if (pipe(gate) != 0) return {};
  std::vector<pid_t> children;
  std::vector<int> results;
  for (int host = 0; host < hosts; ++host) {
    int result[2];
    if (pipe(result) != 0) break;
    const pid_t child = fork();
    if (child == 0) {
      close(gate[1]);
      close(result[0]);
      int code = 1;
      {
        TempDir folder;  // a folder of its own, for its local copy of the counter
        GameSession session;
        if (session.Connect(AccountOf(server))) {
          char byte;
          while (read(gate[0], &byte, 1) > 0) {
          }
          std::string messages;
          GameCounter counter(session.Folder(),
                              [&messages](const std::string& line) { messages += line + "|"; });
          std::string text;
          for (int number : work(counter)) text += std::to_string(number) + " ";
          text += "\n" + messages;
          code = write(result[1], text.data(), text.size()) == static_cast<ssize_t>(text.size())
                     ? 0
                     : 1;
        }
      }
      _exit(code);
    }
    close(result[1]);
    children.push_back(child);
    results.push_back(result[0]);
  }
  started();
  // Every host has logged in and waits: the gate opens for all of them at once.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  close(gate[0]);
  close(gate[1]);
  std::vector<HostReport> reports;
  for (std::size_t host = 0; host < children.size(); ++host) {
    std::string text;
    char chunk[256];
    ssize_t got;
    while ((got = read(results[host], chunk, sizeof chunk)) > 0) text.append(chunk, got);
    close(results[host]);
    int status = 0;
    waitpid(children[host], &status, 0);
    const std::size_t end = text.find('\n');
    std::istringstream in(text.substr(0, end));
    HostReport report;
    report.numbers.assign(std::istream_iterator<int>(in), std::istream_iterator<int>());
    if (end != std::string::npos) report.messages = text.substr(end + 1);
    reports.push_back(report);
  }
  return reports;
}

std::vector<int> RegisterOnce(GameCounter& counter) {
  return {counter.RegisterGame().value_or(kFailed)};
}

// Reads the server's counter and its claims over and over, directly in the folder, and
// keeps the lowest and highest counts seen, from Start to Stop.
class CountWatcher {
 public:
  explicit CountWatcher(fs::path root) : root_(std::move(root)) {}
  ~CountWatcher() { Stop(); }
  void Start() { thread_ = std::thread([this] { Run(); }); }
  void Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  int lowest() const { return lowest_; }
  int highest() const { return highest_; }
  int reads() const { return reads_; }

 private:
  void Run() {
    while (!stop_) {
      std::error_code error;
      for (const auto& entry : fs::directory_iterator(root_, error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("games.txt", 0) != 0) continue;
        std::ifstream in(entry.path());
        int count = 0;
        if (in >> count) {
          lowest_ = std::min(lowest_.load(), count);
          highest_ = std::max(highest_.load(), count);
          ++reads_;
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  fs::path root_;
  std::atomic<bool> stop_{false};
  std::atomic<int> lowest_{0};
  std::atomic<int> highest_{0};
  std::atomic<int> reads_{0};
  std::thread thread_;
};

std::vector<std::string> ServerNames(const MatrixServer& server) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(server.root())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

class GameCounterRace : public ::testing::TestWithParam<std::string> {
 protected:
  GameCounterRace() : server_(GetParam()) {}
  void SetUp() override { ASSERT_TRUE(server_.running()) << GetParam() << " did not start"; }
  void ClearServer() {
    for (const auto& entry : fs::directory_iterator(server_.root())) fs::remove(entry.path());
  }

  TempDir cwd_;
  MatrixServer server_;
};

TEST_P(GameCounterRace, HostsRegisteringTogetherGetDifferentNumbers) {
  struct Case {
    int hosts;
    int rounds;
  };
  for (const Case& row : {Case{2, 8}, Case{5, 4}}) {
    for (int round = 0; round < row.rounds; ++round) {
      // Every other round the server has no counter yet, so the first one is made in the race.
      const int before = round % 2 == 0 ? 0 : 3;
      SCOPED_TRACE(std::to_string(row.hosts) + " hosts, round " + std::to_string(round));
      ClearServer();
      if (before > 0) server_.Put("games.txt", std::to_string(before) + "\n");

      std::multiset<int> numbers;
      std::string messages;
      for (const HostReport& host : RunTogether(server_, row.hosts, RegisterOnce)) {
        ASSERT_EQ(host.numbers.size(), 1u) << host.messages;
        numbers.insert(host.numbers.front());
        messages += host.messages + "\n";
      }
      std::multiset<int> expected;
      for (int n = before + 1; n <= before + row.hosts; ++n) expected.insert(n);
      EXPECT_EQ(numbers, expected) << messages;
      EXPECT_EQ(ServerNames(server_), std::vector<std::string>{"games.txt"});
      EXPECT_EQ(server_.Read("games.txt"), std::to_string(before + row.hosts) + "\n");
    }
  }
}

TEST_P(GameCounterRace, RegisterAndLeaveLoopsNeverGoBelowZeroAndEndWithNoCounter) {
  constexpr int kHosts = 5;
  constexpr int kGames = 4;
  CountWatcher watcher(server_.root());
  const auto loops = RunTogether(server_, kHosts, [](GameCounter& counter) {
    std::vector<int> numbers;
    for (int game = 0; game < kGames; ++game) {
      const int number = counter.RegisterGame().value_or(kFailed);
      numbers.push_back(number);
      if (number != kFailed && !counter.UnregisterGame(number).ok()) numbers.push_back(kFailed);
    }
    return numbers;
  }, [&watcher] { watcher.Start(); });
  watcher.Stop();
  ASSERT_EQ(loops.size(), static_cast<std::size_t>(kHosts));
  for (const HostReport& host : loops) {
    EXPECT_EQ(host.numbers.size(), static_cast<std::size_t>(kGames)) << host.messages;
    for (int number : host.numbers) EXPECT_NE(number, kFailed) << host.messages;
  }
  EXPECT_GT(watcher.reads(), 0);
  EXPECT_GE(watcher.lowest(), 0);
  EXPECT_LE(watcher.highest(), kHosts);
  EXPECT_EQ(ServerNames(server_), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(EveryServer, GameCounterRace, ::testing::ValuesIn(MatrixServer::Kinds()),
                         [](const auto& info) { return info.param; });

}  // namespace

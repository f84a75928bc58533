// The real gridcaster-play, run through the POSIX shell: it writes play.log paragraph by
// paragraph while the test watches the file, starts afresh, goes on with a log that holds
// the start of the game without corrupting it, and leaves any other log as it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "common/log_format.h"
#include "game_simulator/simulator.h"
#include "support/temp_dir.h"

namespace {

using testsupport::ReadFile;
using testsupport::WriteFile;

// The real writer, run through the shell; its exit status is written to a file.
class WriterProgram : public testing::Test {
 protected:
  int Run(const std::string& arguments) {
    const std::string command = std::string("'") + GRIDCASTER_PLAY_BIN + "' " + arguments +
                                " > out.txt 2> err.txt; echo $? > status.txt";
    if (std::system(command.c_str()) != 0) return -1;
    return std::stoi(ReadFile("status.txt"));
  }
  std::string Game(std::uint64_t seed, std::size_t paragraphs) {
    std::vector<std::string> texts = tools::ParagraphTexts(tools::SimulateGame(seed));
    texts.resize(std::min(paragraphs, texts.size()));
    return tools::JoinLog(texts);
  }
  testsupport::TempDir dir_;
};

TEST_F(WriterProgram, WritesASampleByteForByteOneParagraphAtATime) {
  const std::string sample = Game(5, 8);
  WriteFile("sample.log", sample);
  std::vector<std::size_t> boundaries = {0};
  const std::vector<std::string> paragraphs = tools::SplitLog(sample);
  for (std::size_t i = 0; i < paragraphs.size(); ++i) {
    boundaries.push_back(boundaries.back() + tools::LogChunk(paragraphs, i).size());
  }
  int status = -1;
  const auto started = std::chrono::steady_clock::now();
  std::thread writer([&] { status = Run("--sample sample.log --interval 0.2 --snap 0.1 --quiet"); });
  std::vector<std::string> seen;
  while (!std::filesystem::exists("status.txt")) {
    const std::string now = ReadFile("play.log");
    if (seen.empty() || now != seen.back()) seen.push_back(now);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  writer.join();
  const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  EXPECT_EQ(status, 0) << ReadFile("err.txt");
  EXPECT_EQ(ReadFile("play.log"), sample);
  for (const std::string& state : seen) {
    EXPECT_EQ(sample.compare(0, state.size(), state), 0) << "not a start of the game:\n" << state;
    EXPECT_NE(std::find(boundaries.begin(), boundaries.end(), state.size()), boundaries.end())
        << "a paragraph was seen in part:\n" << state;
  }
  EXPECT_GE(seen.size(), 4u) << "the paragraphs did not arrive one by one";
  EXPECT_GE(elapsed, 0.8 * (3 * 0.2 + 4 * 0.1));
  EXPECT_TRUE(ReadFile("out.txt").empty());
}

TEST_F(WriterProgram, StartsAfreshWithoutContinue) {
  WriteFile("play.log", "an older game that is longer than the new one\r\n\r\nand more\r\n");
  EXPECT_EQ(Run("--seed 9 --interval 0 --limit 3"), 0);
  EXPECT_EQ(ReadFile("play.log"), Game(9, 3));
  EXPECT_NE(ReadFile("out.txt").find("Writing a simulated game"), std::string::npos);
}

TEST_F(WriterProgram, ContinuesALogWithoutCorruptingIt) {
  const std::string full = Game(3, 12);
  const std::vector<std::string> starts = {"", full.substr(0, 1), Game(3, 1), Game(3, 5),
                                           full.substr(0, Game(3, 5).size() + 10), full};
  for (const std::string& start : starts) {
    WriteFile("play.log", start);
    EXPECT_EQ(Run("--seed 3 --interval 0 --continue --limit 12 --quiet"), 0) << start;
    EXPECT_EQ(ReadFile("play.log"), full) << "starting from:\n" << start;
  }
  std::filesystem::remove("play.log");
  EXPECT_EQ(Run("--seed 3 --interval 0 --continue --limit 12 --quiet"), 0);
  EXPECT_EQ(ReadFile("play.log"), full);
}

TEST_F(WriterProgram, LeavesAForeignLogAsItIs) {
  const std::vector<std::string> foreign = {"Some other game.\r\n", Game(4, 5), Game(3, 12) + "\r\nextra\r\n",
                                            "The Wolves win the coin toss\n"};
  for (const std::string& log : foreign) {
    WriteFile("play.log", log);
    EXPECT_EQ(Run("--seed 3 --interval 0 --continue --quiet"), 3);
    EXPECT_EQ(ReadFile("play.log"), log);
    EXPECT_NE(ReadFile("err.txt").find("left as it is"), std::string::npos);
  }
}

TEST_F(WriterProgram, AnswersHelpAndRefusesBadArguments) {
  EXPECT_EQ(Run("--help"), 0);
  EXPECT_NE(ReadFile("out.txt").find("Usage: gridcaster-play"), std::string::npos);
  EXPECT_EQ(Run("--speed 0"), 2);
  EXPECT_NE(ReadFile("err.txt").find("Usage"), std::string::npos);
  EXPECT_EQ(Run("--sample missing.log --interval 0"), 1);
  WriteFile("empty.log", "\r\n\r\n");
  EXPECT_EQ(Run("--sample empty.log --interval 0"), 1);
  EXPECT_FALSE(std::filesystem::exists("play.log"));
  EXPECT_EQ(Run("--seed 1 --interval 0 --dir no/such/folder"), 1);
}

}  // namespace

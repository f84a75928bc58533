// The stand-in football program: the log layout it writes, its pacing, going on with a
// log that holds the start of the game, its command line, and the real gridcaster-play
// writing play.log paragraph by paragraph while the test watches the file.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "common/log_format.h"
#include "game_simulator/simulator.h"
#include "pbp_writer/continuation.h"
#include "pbp_writer/pacing.h"
#include "pbp_writer/writer_options.h"
#include "support/temp_dir.h"

namespace {

using testsupport::ReadFile;
using testsupport::WriteFile;

TEST(LogFormat, SplitsAndJoinsParagraphs) {
  const struct {
    const char* text;
    std::vector<std::string> paragraphs;
    const char* joined;
  } cases[] = {
      {"A\r\n\r\nB\r\nC\r\n", {"A", "B\r\nC"}, "A\r\n\r\nB\r\nC\r\n"},
      {"A\n\nB\nC\n", {"A", "B\r\nC"}, "A\r\n\r\nB\r\nC\r\n"},
      {"\r\n\r\nA\r\n\r\n\r\n\r\nB", {"A", "B"}, "A\r\n\r\nB\r\n"},
      {"A\r\n \r\nB\r\n", {"A\r\n \r\nB"}, "A\r\n \r\nB\r\n"},
      {"", {}, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tools::SplitLog(c.text), c.paragraphs) << c.text;
    EXPECT_EQ(tools::JoinLog(c.paragraphs), c.joined) << c.text;
  }
  const std::vector<std::string> paragraphs = {"A", "B\r\nC", "D"};
  EXPECT_EQ(tools::LogChunk(paragraphs, 0), "A\r\n");
  EXPECT_EQ(tools::LogChunk(paragraphs, 1), "\r\nB\r\nC\r\n");
  EXPECT_EQ(tools::LogChunk(paragraphs, 0) + tools::LogChunk(paragraphs, 1) + tools::LogChunk(paragraphs, 2),
            tools::JoinLog(paragraphs));
}

TEST(WriterPacing, PausesFollowTheGameClock) {
  const std::vector<std::string> game = {
      "Kickoff.\r\n15:00 left in the first quarter.", "kick",
      "14:20 left in the first quarter.", "run",
      "14:18 left in the first quarter.", "pass",
      "15:00 left in the second quarter.", "run",
      "9:05 left in overtime.", "run",
      "8:05 left in overtime.", "final"};
  const struct {
    tools::Pace pace;
    std::vector<double> pauses;
  } cases[] = {
      {{1.0, std::nullopt, 0.0}, {0, 0, 40, 0, 5, 0, 5, 0, 5, 0, 60, 0}},
      {{4.0, std::nullopt, 0.5}, {0, 0.5, 10, 0.5, 1.25, 0.5, 1.25, 0.5, 1.25, 0.5, 15, 0.5}},
      {{1.0, 2.0, 0.25}, {0, 0.25, 2, 0.25, 2, 0.25, 2, 0.25, 2, 0.25, 2, 0.25}},
  };
  for (const auto& c : cases) EXPECT_EQ(tools::PlanPauses(game, c.pace), c.pauses);
  const auto clock = tools::ReadGameClock("Ball.\r\n9:05 left in the third quarter.\r\nThe score is");
  ASSERT_TRUE(clock);
  EXPECT_EQ(clock->seconds, 545);
  EXPECT_EQ(clock->period, "third");
  EXPECT_FALSE(tools::ReadGameClock("Jones runs for 4 yards."));
}

TEST(WriterContinuation, GoesOnOnlyAfterAByteExactStart) {
  const std::vector<std::string> chunks = {"A\r\n", "\r\nBB\r\n", "\r\nC\r\n"};
  const struct {
    const char* existing;
    bool matches;
    std::size_t next;
    const char* rest;
  } cases[] = {
      {"", true, 0, ""},
      {"A\r\n", true, 1, ""},
      {"A\r\n\r\nB", true, 2, "B\r\n"},
      {"A\r", true, 1, "\n"},
      {"A\r\n\r\nBB\r\n\r\nC\r\n", true, 3, ""},
      {"A\r\n\r\nBX", false, 0, ""},
      {"X", false, 0, ""},
      {"A\r\n\r\nBB\r\n\r\nC\r\nmore", false, 0, ""},
      {"A\n\nBB\n", false, 0, ""},
  };
  for (const auto& c : cases) {
    const tools::Continuation plan = tools::PlanContinuation(c.existing, chunks);
    EXPECT_EQ(plan.matches, c.matches) << c.existing;
    if (!c.matches) continue;
    EXPECT_EQ(plan.nextChunk, c.next) << c.existing;
    EXPECT_EQ(plan.partialRest, c.rest) << c.existing;
  }
}

TEST(WriterOptions, ReadsTheCommandLine) {
  const auto parse = [](std::vector<const char*> args, tools::WriterOptions& options, std::string& error) {
    args.insert(args.begin(), "gridcaster-play");
    return tools::ParseWriterOptions(static_cast<int>(args.size()), args.data(), options, error);
  };
  tools::WriterOptions options;
  std::string error;
  ASSERT_TRUE(parse({"--sample", "g.log", "--dir", "d", "--speed", "2.5", "--snap", "0.5", "--continue",
                     "--limit", "7", "--quiet"},
                    options, error));
  EXPECT_EQ(options.sample, "g.log");
  EXPECT_EQ(options.directory, "d");
  EXPECT_EQ(options.speed, 2.5);
  EXPECT_EQ(options.snap, 0.5);
  EXPECT_TRUE(options.continueLog && options.quiet);
  EXPECT_EQ(options.limit, 7u);
  EXPECT_FALSE(options.interval);
  const std::vector<std::vector<const char*>> bad = {
      {"--speed", "0"}, {"--speed", "-1"}, {"--speed", "fast"}, {"--interval", "1s"}, {"--seed", "-3"},
      {"--seed"},       {"--limit", ""},   {"--bogus"},         {"--speed", "inf"}};
  for (const auto& args : bad) {
    tools::WriterOptions ignored;
    EXPECT_FALSE(parse(args, ignored, error)) << args.front();
    EXPECT_FALSE(error.empty());
  }
}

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
  std::thread writer([&] { status = Run("--sample sample.log --interval 0.15 --snap 0.05 --quiet"); });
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
  EXPECT_GE(elapsed, 0.8 * (3 * 0.15 + 4 * 0.05));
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

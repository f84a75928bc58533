// The real gridcaster-simulate, run through the POSIX shell: a seed gives the same game as
// the sample written from it, and its scoring summary; a bad seed or output is refused
// with a message that names it, before anything is written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace {

using testsupport::ReadFile;
using testsupport::WriteFile;

// Runs the simulator binary through the shell and judges it by its exit status, its two output
// streams and the files it leaves. Run overwrites out.txt, err.txt and status.txt on each call, so
// a test must read them before the next one. GoogleTest builds a new fixture, with its own dir_,
// for each test.
class SimulatorProgram : public testing::Test {
 protected:
  int Run(const std::string& arguments) {
    const std::string command = std::string("'") + GRIDCASTER_SIMULATE_BIN + "' " + arguments +
                                " > out.txt 2> err.txt; echo $? > status.txt";
    // The shell's own status is that of the last echo, so nonzero means the command line itself
    // failed, given as -1. The program's status is read from status.txt, where stoi stops at the
    // newline.
    if (std::system(command.c_str()) != 0) return -1;
    return std::stoi(ReadFile("status.txt"));
  }
  testsupport::TempDir dir_;
};

TEST_F(SimulatorProgram, WritesTheGameOfASeedByteForByte) {
  // samples/seeds.txt: game1.log is the game of seed 21.
  const std::string sample = ReadFile(std::string(GRIDCASTER_SOURCE_DIR) + "/samples/game1.log");
  // Two empty texts would compare equal, so an empty sample ends the test here.
  ASSERT_FALSE(sample.empty());
  EXPECT_EQ(Run("--seed 21 --output game.log --summary"), 0) << ReadFile("err.txt");
  EXPECT_EQ(ReadFile("game.log"), sample);
  EXPECT_NE(ReadFile("err.txt").find("seed 21: "), std::string::npos);
  // Without --output the same log goes to standard output.
  EXPECT_EQ(Run("--seed 21"), 0);
  EXPECT_EQ(ReadFile("out.txt"), sample);
}

// --scoring writes the game's own record of its scores and turnovers, a line each; the
// first lines of samples/game1.log's, written out from the log.
TEST_F(SimulatorProgram, WritesTheScoringSummaryOfTheGame) {
  EXPECT_EQ(Run("--seed 21 --output game.log --scoring scoring.txt"), 0) << ReadFile("err.txt");
  const std::string summary = ReadFile("scoring.txt");
  EXPECT_EQ(summary.substr(0, summary.find("Q1  4:15")),
            "Q1 12:17  TD Hawks  Zane passes to York for 5 yards. Touchdown!  Hawks 7, Pioneers 0\n"
            "Q1 11:58  Interception Hawks  Reyes's pass for Walsh is intercepted by Diaz 33 yards "
            "downfield. Diaz is tackled at once.  Hawks 7, Pioneers 0\n"
            "Q1  6:39  Fumble Hawks  Reyes passes to Lopez. Lopez runs for 8 yards and fumbles. "
            "Brooks recovers for the Hawks.  Hawks 7, Pioneers 0\n"
            "Q1  6:34  Safety Pioneers  Zane is sacked by Foster in the end zone. Safety!  Hawks 7, "
            "Pioneers 2\n");
  // The last line: the game's final score. 4 touchdowns, 5 field goals, a safety, 3
  // interceptions and a lost fumble.
  EXPECT_TRUE(summary.ends_with("Hawks 26, Pioneers 18\n"));
  EXPECT_EQ(std::count(summary.begin(), summary.end(), '\n'), 14);
  EXPECT_EQ(ReadFile("game.log"),
            ReadFile(std::string(GRIDCASTER_SOURCE_DIR) + "/samples/game1.log"));
  EXPECT_EQ(Run("--seed 21 --scoring folder-that-is-not/x.txt"), 2);
  EXPECT_NE(ReadFile("err.txt").find("--scoring 'folder-that-is-not/x.txt'"), std::string::npos);
}

TEST_F(SimulatorProgram, RefusesBadArgumentsByName) {
  WriteFile("kept.log", "kept");
  std::filesystem::create_directory("folder");
  const struct {
    std::string arguments;
    std::string message;
  } cases[] = {
      {"--seed abc", "bad value 'abc' for --seed"},
      {"--seed -3", "bad value '-3' for --seed"},
      {"--seed 99999999999999999999", "bad value '99999999999999999999' for --seed"},
      {"--seed ''", "bad value '' for --seed"},
      {"--seed", "--seed needs a value"},
      {"--output", "--output needs a value"},
      {"--output ''", "bad value '' for --output"},
      {"--output kept.log --bogus", "unknown argument '--bogus'"},
      {"--output folder", "--output 'folder': is a folder, not a file"},
      {"--output no/such/game.log",
       "--output 'no/such/game.log': its folder no/such does not exist"},
      {"--output kept.log/game.log", "--output 'kept.log/game.log': kept.log is not a folder"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run(c.arguments), 2) << c.arguments;
    EXPECT_NE(ReadFile("err.txt").find("gridcaster-simulate: " + c.message), std::string::npos)
        << c.arguments << ": " << ReadFile("err.txt");
    EXPECT_TRUE(ReadFile("out.txt").empty()) << c.arguments;
  }
  // One case names kept.log as the output ahead of an unknown argument, so its old text shows that
  // the output is left alone until the whole command line has passed.
  EXPECT_EQ(ReadFile("kept.log"), "kept");
  EXPECT_TRUE(std::filesystem::is_empty("folder"));
  EXPECT_EQ(Run("--help"), 0);
  EXPECT_NE(ReadFile("out.txt").find("Usage: gridcaster-simulate"), std::string::npos);
}

}  // namespace

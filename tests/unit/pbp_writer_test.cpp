// The stand-in football program's parts: the log layout it writes, its pacing, going on
// with a log that holds the start of the game, and its command line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/log_format.h"
#include "pbp_writer/continuation.h"
#include "pbp_writer/pacing.h"
#include "pbp_writer/writer_options.h"

namespace {

// Checks the writer's pure functions with tables of inputs and expected results; no log file is
// opened and no time is waited out. Paragraphs are split from text and turned into chunks whose
// concatenation is the log. Pauses are planned from the clock lines in those paragraphs, and a
// continuation is planned by comparing existing bytes with the chunks. The command line is parsed
// into a fresh options object per case, so no setting carries over from one to the next.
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
  // Splitting drops leading and repeated blank lines and turns LF into CR LF, so joining gives a
  // normal form, not the input: "A\n\nB\nC\n" comes back with CR LF and one blank line between
  // paragraphs. A line holding a space is not blank and does not split.
  for (const auto& c : cases) {
    EXPECT_EQ(tools::SplitLog(c.text), c.paragraphs) << c.text;
    EXPECT_EQ(tools::JoinLog(c.paragraphs), c.joined) << c.text;
  }
  const std::vector<std::string> paragraphs = {"A", "B\r\nC", "D"};
  EXPECT_EQ(tools::LogChunk(paragraphs, 0), "A\r\n");
  // The blank line belongs to the front of the later chunk, so a log cut after any chunk ends with
  // its text line and no blank line.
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
  // Without an interval, a situation waits for the clock difference from the previous one, at
  // least 5 seconds, divided by the speed: 15:00 to 14:20 gives 40, or 10 at speed 4. 14:20 to
  // 14:18, or a new period, gives 5, or 1.25. The snap pause before a play is not scaled.
  const struct {
    tools::Pace pace;
    std::vector<double> pauses;
  } cases[] = {
      {{1.0, std::nullopt, 0.0}, {0, 0, 40, 0, 5, 0, 5, 0, 5, 0, 60, 0}},
      {{4.0, std::nullopt, 0.5}, {0, 0.5, 10, 0.5, 1.25, 0.5, 1.25, 0.5, 1.25, 0.5, 15, 0.5}},
      {{1.0, 2.0, 0.25}, {0, 0.25, 2, 0.25, 2, 0.25, 2, 0.25, 2, 0.25, 2, 0.25}},
      // Live: the play comes after the call, the next situation once the play's time is up.
      {{1.0, std::nullopt, 0.0, true, 10.0}, {0, 10, 30, 10, 0, 10, 0, 10, 0, 10, 50, 10}},
      {{1.0, 2.0, 0.0, true, 0.5}, {0, 0.5, 1.5, 0.5, 1.5, 0.5, 1.5, 0.5, 1.5, 0.5, 1.5, 0.5}},
  };
  // Exact comparison of doubles works because these quotients and differences have exact binary
  // values. In the live rows the call is taken off the next wait, down to 0: 40 - 10 = 30, but 5 -
  // 10 gives 0.
  for (const auto& c : cases) EXPECT_EQ(tools::PlanPauses(game, c.pace), c.pauses);
  // Live, a paragraph that follows a play (no situation before it) comes at once.
  const std::vector<std::string> warning = {"15:00 left in the first quarter.", "run",
                                            "Two-minute warning.",
                                            "14:00 left in the first quarter."};
  // The warning does not reset the clock: the last pause is still 60 seconds of game time less the
  // 10-second call.
  EXPECT_EQ(tools::PlanPauses(warning, {1.0, std::nullopt, 0.0, true, 10.0}),
            (std::vector<double>{0, 10, 0, 50}));
  // The clock is found on a middle line of the paragraph; 9 * 60 + 5 = 545.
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
  // A log may stop inside a chunk: "A\r\n\r\nB" ends after the first B of chunk 1, so "B\r\n"
  // completes it and chunk 2 is next. Bytes beyond the last chunk, or LF line ends, are a
  // mismatch.
  for (const auto& c : cases) {
    const tools::Continuation plan = tools::PlanContinuation(c.existing, chunks);
    EXPECT_EQ(plan.matches, c.matches) << c.existing;
    // On a mismatch only the flag counts; the table's 0 and empty rest are not compared.
    if (!c.matches) continue;
    EXPECT_EQ(plan.nextChunk, c.next) << c.existing;
    EXPECT_EQ(plan.partialRest, c.rest) << c.existing;
  }
}

TEST(WriterOptions, ReadsTheCommandLine) {
  const auto parse = [](std::vector<const char*> args, tools::WriterOptions& options, std::string& error) {
    // Parsing starts after the program name, as in a real argv. The vector is a by-value copy, so
    // the insertion leaves the caller's table alone.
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
  // The interval is optional and stays empty unless given, which keeps pacing by the game clock
  // apart from a fixed interval.
  EXPECT_FALSE(options.interval);
  EXPECT_FALSE(options.live);
  tools::WriterOptions live;
  ASSERT_TRUE(parse({"--live"}, live, error));
  EXPECT_TRUE(live.live);
  EXPECT_EQ(live.call, tools::kDefaultCallSeconds);
  tools::WriterOptions called;
  ASSERT_TRUE(parse({"--call", "4.5", "--interval", "6"}, called, error));
  // Giving a call time turns live mode on by itself, and live mode goes together with a fixed
  // interval.
  EXPECT_TRUE(called.live);
  EXPECT_EQ(called.call, 4.5);
  const std::vector<std::vector<const char*>> bad = {
      {"--speed", "0"},  {"--speed", "-1"}, {"--speed", "fast"}, {"--interval", "1s"},
      {"--seed", "-3"},  {"--seed"},        {"--limit", ""},     {"--bogus"},
      {"--speed", "inf"}, {"--call", "-1"}, {"--sample", ""},    {"--dir", ""}};
  for (const auto& args : bad) {
    tools::WriterOptions ignored;
    EXPECT_FALSE(parse(args, ignored, error)) << args.front();
    EXPECT_FALSE(error.empty());
  }
  const std::vector<std::vector<const char*>> exclusive = {
      {"--speed", "2", "--interval", "1"}, {"--seed", "3", "--sample", "g.log"},
      {"--snap", "1", "--live"},           {"--call", "2", "--snap", "1"}};
  for (const auto& args : exclusive) {
    tools::WriterOptions ignored;
    // Each row's first option takes a value, so index 2 is the second option of the pair.
    EXPECT_FALSE(parse(args, ignored, error)) << args.front() << " " << args[2];
    EXPECT_NE(error.find("exclude each other"), std::string::npos) << error;
  }
}

}  // namespace

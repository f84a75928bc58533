// The real gridcaster-play, run through the POSIX shell: it writes play.log paragraph by
// paragraph while the test watches the file, plain or live, starts afresh, goes on with a
// log that holds the start of the game without corrupting it, leaves any other log as it
// is, and refuses arguments it cannot use before writing anything.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <unistd.h>

#include "common/log_format.h"
#include "game_simulator/simulator.h"
#include "support/temp_dir.h"

namespace {

using testsupport::ReadFile;
using testsupport::WriteFile;

// The real writer, run through the shell; its exit status is written to a file.
class WriterProgram : public testing::Test {
 protected:
  // Returns the writer's exit status, or -1 when the shell call itself fails. The shell's own
  // result is that of the last command, echo, so the writer's status has to travel through
  // status.txt. That file appears only after the writer has ended, and two tests poll for it as
  // the end signal, so such a test can run the writer only once.
  int Run(const std::string& arguments) {
    const std::string command = std::string("'") + GRIDCASTER_PLAY_BIN + "' " + arguments +
                                " > out.txt 2> err.txt; echo $? > status.txt";
    if (std::system(command.c_str()) != 0) return -1;
    return std::stoi(ReadFile("status.txt"));
  }
  // Runs it as a user without privileges when the test runs as root, so that a file
  // without read permission cannot be read by it.
  int RunUnprivileged(const std::string& arguments) {
    // Root passes over read permission bits, so only a root run has to drop its privileges; for
    // other users the plain Run is enough.
    if (geteuid() != 0) return Run(arguments);
    // The writer now runs as user 65534, who must still be able to enter the test's folder and
    // create files there.
    std::filesystem::permissions(dir_.path(), std::filesystem::perms::all,
                                 std::filesystem::perm_options::add);
    // Only the writer runs under setpriv. The shell that opens out.txt, err.txt and status.txt
    // keeps the test's own rights.
    const std::string command = "setpriv --reuid=65534 --regid=65534 --clear-groups '" +
                                std::string(GRIDCASTER_PLAY_BIN) + "' " + arguments +
                                " > out.txt 2> err.txt; echo $? > status.txt";
    if (std::system(command.c_str()) != 0) return -1;
    return std::stoi(ReadFile("status.txt"));
  }
  // Gives the log text of the first paragraphs of a seed's game. The min matters: resize beyond
  // the end would append empty paragraphs instead of stopping at the game's end.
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
  // The lengths play.log may have between two writes: 0 before the first paragraph, then the
  // running sum of the chunks, each counted with whatever LogChunk puts around its paragraph.
  std::vector<std::size_t> boundaries = {0};
  const std::vector<std::string> paragraphs = tools::SplitLog(sample);
  for (std::size_t i = 0; i < paragraphs.size(); ++i) {
    boundaries.push_back(boundaries.back() + tools::LogChunk(paragraphs, i).size());
  }
  int status = -1;
  const auto started = std::chrono::steady_clock::now();
  // Run blocks until the writer ends, so it gets its own thread while this one watches the file.
  // The status is read only after the join, which keeps the two threads from touching it at once.
  std::thread writer([&] { status = Run("--sample sample.log --interval 0.2 --snap 0.1 --quiet"); });
  std::vector<std::string> seen;
  while (!std::filesystem::exists("status.txt")) {
    const std::string now = ReadFile("play.log");
    // Keeps a state only when it differs from the last one, so the size of seen counts changes and
    // not polls.
    if (seen.empty() || now != seen.back()) seen.push_back(now);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  writer.join();
  const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  EXPECT_EQ(status, 0) << ReadFile("err.txt");
  EXPECT_EQ(ReadFile("play.log"), sample);
  for (const std::string& state : seen) {
    // Compares the state with as many bytes of the sample, so each state must be a prefix of the
    // finished game.
    EXPECT_EQ(sample.compare(0, state.size(), state), 0) << "not a start of the game:\n" << state;
    // Being a prefix is not enough: a paragraph written in two steps would show a length that lies
    // between two boundaries.
    EXPECT_NE(std::find(boundaries.begin(), boundaries.end(), state.size()), boundaries.end())
        << "a paragraph was seen in part:\n" << state;
  }
  // Eight paragraphs allow up to nine states, counting the empty one. Four are asked for, so that
  // a slow machine may miss some.
  EXPECT_GE(seen.size(), 4u) << "the paragraphs did not arrive one by one";
  // The pauses add up to 3 * 0.2 + 4 * 0.1 = 1.0 s, of which 0.8 s must have passed. There is no
  // upper bound, since a busy machine may take longer.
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
  // An empty log, a single byte, one and five whole paragraphs, a cut ten bytes past the fifth,
  // and the complete text to which nothing may be added.
  const std::vector<std::string> starts = {"", full.substr(0, 1), Game(3, 1), Game(3, 5),
                                           full.substr(0, Game(3, 5).size() + 10), full};
  for (const std::string& start : starts) {
    WriteFile("play.log", start);
    // The limit counts the paragraphs already in the log: starting from five, a limit of 12 still
    // ends at 12 in all, not 17.
    EXPECT_EQ(Run("--seed 3 --interval 0 --continue --limit 12 --quiet"), 0) << start;
    EXPECT_EQ(ReadFile("play.log"), full) << "starting from:\n" << start;
  }
  // With no play.log at all, --continue simply writes the game from its beginning.
  std::filesystem::remove("play.log");
  EXPECT_EQ(Run("--seed 3 --interval 0 --continue --limit 12 --quiet"), 0);
  EXPECT_EQ(ReadFile("play.log"), full);
}

TEST_F(WriterProgram, LeavesAForeignLogAsItIs) {
  // The second is a proper game from another seed, and the third starts exactly like seed 3's game
  // and departs from it only after twelve paragraphs, so comparing just the beginning would not
  // tell it apart.
  const std::vector<std::string> foreign = {"Some other game.\r\n", Game(4, 5), Game(3, 12) + "\r\nextra\r\n",
                                            "The Wolves win the coin toss\n"};
  for (const std::string& log : foreign) {
    WriteFile("play.log", log);
    // Status 3 stands for a log of another game; bad arguments give 2, and a play.log that cannot
    // be read gives 1.
    EXPECT_EQ(Run("--seed 3 --interval 0 --continue --quiet"), 3);
    EXPECT_EQ(ReadFile("play.log"), log);
    EXPECT_NE(ReadFile("err.txt").find("left as it is"), std::string::npos);
  }
}

TEST_F(WriterProgram, AnswersHelpAndRefusesBadArguments) {
  EXPECT_EQ(Run("--help"), 0);
  EXPECT_NE(ReadFile("out.txt").find("Usage: gridcaster-play"), std::string::npos);
  EXPECT_NE(ReadFile("out.txt").find("--call SECONDS"), std::string::npos);
  EXPECT_EQ(Run("--speed 0"), 2);
  EXPECT_NE(ReadFile("err.txt").find("Usage"), std::string::npos);
}

// Every file and folder argument is checked before anything is written: a clear reason
// on standard error, status 2, and no play.log.
TEST_F(WriterProgram, RefusesFilesAndFoldersItCannotUse) {
  // Not zero bytes but blank lines only, so the refusal has to come from finding no paragraph, not
  // from the file's size.
  WriteFile("empty.log", "\r\n\r\n");
  WriteFile("plain.txt", "not a folder");
  WriteFile("locked.log", Game(2, 3));
  // Without any permission bits even the owner cannot read it, which is why the cases below go
  // through RunUnprivileged.
  std::filesystem::permissions("locked.log", std::filesystem::perms::none);
  std::filesystem::create_directory("folder.log");
  const struct {
    std::string arguments;
    std::string message;
  } cases[] = {
      {"--sample missing.log", "--sample 'missing.log': no such file"},
      {"--sample folder.log", "--sample 'folder.log': is a folder, not a file"},
      {"--sample empty.log", "--sample 'empty.log': holds no paragraph of a game"},
      {"--sample locked.log", "--sample 'locked.log': cannot be read (Permission denied)"},
      {"--sample ''", "bad value '' for --sample"},
      {"--seed 1 --dir no/such/folder", "--dir 'no/such/folder': no such folder"},
      {"--seed 1 --dir plain.txt", "--dir 'plain.txt': is not a folder"},
      {"--seed 1 --dir ''", "bad value '' for --dir"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RunUnprivileged(c.arguments + " --interval 0 --quiet"), 2) << c.arguments;
    EXPECT_NE(ReadFile("err.txt").find("gridcaster-play: " + c.message), std::string::npos)
        << c.arguments << ": " << ReadFile("err.txt");
    // No case removes play.log, so one written by an earlier case would fail the later ones too.
    EXPECT_FALSE(std::filesystem::exists("play.log")) << c.arguments;
  }
  EXPECT_TRUE(std::filesystem::is_directory("folder.log"));
}

TEST_F(WriterProgram, RefusesOptionsThatExcludeEachOther) {
  // The sample has to exist, or the case with --sample and --seed could be refused for a missing
  // file instead of for the pair.
  WriteFile("sample.log", Game(2, 3));
  // The first two cases are the same pair in both orders, as the refusal may not depend on which
  // option comes first.
  const std::vector<std::string> cases = {"--speed 2 --interval 1", "--interval 1 --speed 2",
                                          "--sample sample.log --seed 4", "--snap 1 --live",
                                          "--call 3 --snap 1"};
  for (const std::string& arguments : cases) {
    EXPECT_EQ(Run(arguments + " --quiet --limit 1"), 2) << arguments;
    EXPECT_NE(ReadFile("err.txt").find("exclude each other"), std::string::npos) << arguments;
    EXPECT_FALSE(std::filesystem::exists("play.log")) << arguments;
  }
}

// A play.log that --continue cannot read is no reason to start it afresh: it stays.
TEST_F(WriterProgram, LeavesAPlayLogItCannotReadAsItIs) {
  std::filesystem::create_directory("play.log");
  std::filesystem::create_directory("locked");
  WriteFile("locked/play.log", Game(3, 2));
  // The owner may write this file but not read it, so being able to open it for writing must not
  // count as leave to replace it. In a root run the writer is another user, who may do neither.
  std::filesystem::permissions("locked/play.log", std::filesystem::perms::owner_write);
  EXPECT_EQ(Run("--seed 3 --interval 0 --continue --quiet"), 1);
  EXPECT_NE(ReadFile("err.txt").find("./play.log is a folder, not a file; it is left as it is"),
            std::string::npos) << ReadFile("err.txt");
  EXPECT_TRUE(std::filesystem::is_directory("play.log"));
  EXPECT_EQ(RunUnprivileged("--seed 3 --interval 0 --continue --quiet --dir locked"), 1);
  EXPECT_NE(ReadFile("err.txt").find("cannot be read (Permission denied); it is left as it is"),
            std::string::npos) << ReadFile("err.txt");
  // The test itself needs read permission again to compare the contents.
  std::filesystem::permissions("locked/play.log", std::filesystem::perms::owner_read,
                               std::filesystem::perm_options::add);
  EXPECT_EQ(ReadFile("locked/play.log"), Game(3, 2));
}

// Live, as the football program writes while a player calls the plays: each situation
// stands alone in play.log for the call, its play follows, and the next situation comes
// right after the play (the play's time, 0.8 s here, is used up by the call).
TEST_F(WriterProgram, LiveWritesEachSituationAndThenItsPlayAfterTheCall) {
  const std::string sample = Game(5, 5);
  WriteFile("sample.log", sample);
  const std::vector<std::string> paragraphs = tools::SplitLog(sample);
  // A length found in situationLast means that a situation is the newest paragraph, one in
  // playLast that a play is. Even indexes are situations: five paragraphs give three situations
  // and two plays.
  std::vector<std::size_t> situationLast, playLast;  // play.log's lengths by its newest paragraph
  std::size_t length = 0;
  for (std::size_t i = 0; i < paragraphs.size(); ++i) {
    length += tools::LogChunk(paragraphs, i).size();
    (i % 2 == 0 ? situationLast : playLast).push_back(length);
  }
  int status = -1;
  std::thread writer([&] { status = Run("--sample sample.log --interval 0.8 --live --call 0.8"); });
  using Clock = std::chrono::steady_clock;
  std::vector<std::pair<std::size_t, Clock::time_point>> seen;  // each length and when it came
  while (!std::filesystem::exists("status.txt")) {
    const std::size_t now = ReadFile("play.log").size();
    if (seen.empty() || now != seen.back().first) seen.emplace_back(now, Clock::now());
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  writer.join();
  // The last write may fall between the final poll and the appearance of status.txt, so the length
  // is read once more after the join.
  const std::size_t last = ReadFile("play.log").size();
  if (last != seen.back().first) seen.emplace_back(last, Clock::now());
  ASSERT_EQ(status, 0) << ReadFile("err.txt");
  EXPECT_EQ(ReadFile("play.log"), sample);
  EXPECT_NE(ReadFile("out.txt").find("Live: each play comes 0.8 s after its situation."),
            std::string::npos);
  const auto holds = [](const std::vector<std::size_t>& lengths, std::size_t at) {
    return std::find(lengths.begin(), lengths.end(), at) != lengths.end();
  };
  std::size_t situationsSeen = 0;
  // Stops one short of the end, because the time a state was held is the gap to the next one and
  // the last state has none.
  for (std::size_t k = 0; k + 1 < seen.size(); ++k) {
    const double held = std::chrono::duration<double>(seen[k + 1].second - seen[k].second).count();
    if (holds(situationLast, seen[k].first)) {
      ++situationsSeen;
      // A situation should stand for about 0.8 s and a play for almost no time. The 0.5 s mark
      // between them leaves room for late polls on either side.
      EXPECT_GE(held, 0.5) << "the situation ending at byte " << seen[k].first;
    } else if (holds(playLast, seen[k].first)) {
      EXPECT_LT(held, 0.5) << "the play ending at byte " << seen[k].first;
    }
  }
  std::string lengths;
  for (const auto& state : seen) lengths += " " + std::to_string(state.first);
  // The last of the three situations ends the log and is not timed, so two are expected. A play
  // may pass between two polls unseen, and so plays are not counted.
  EXPECT_EQ(situationsSeen, situationLast.size() - 1)
      << "a situation never stood alone; lengths seen:" << lengths;
}

}  // namespace

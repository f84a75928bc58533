// The folder's files as read from the long listing inside a STAT reply, in the forms the
// servers of the matrix give it, and replies that hold no listing or lines that are none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ftp/ftp_stat_listing.h"

namespace {

using platform::ftp::FilesOfStatReply;

// Runs the STAT reply parser over whole reply texts and keeps just the names it finds, in the
// order it gives them. The parser reports two things: the files, and through the flag whether the
// text held a listing at all. The tests keep these apart, since an empty result can mean an empty
// folder or no answer.
std::vector<std::string> Names(const std::string& replies, bool& answered) {
  std::vector<std::string> names;
  for (const auto& entry : FilesOfStatReply(replies, answered)) names.push_back(entry.name);
  return names;
}

TEST(FtpStatListingTest, EachServersFormGivesTheRegularFiles) {
  const std::vector<std::string> expected = {"games.txt", "my game.log", "play1.log"};
  // Each text lists the same three files among differing surroundings, so one expected list serves
  // them all. The forms vary in reply code (211, 212 or 213), leading blanks, the group column and
  // line ends. The name with a space shows that a name runs to the end of its line.
  const char* replies[] = {
      // Before the listing, the login's replies (which the request hears too).
      "220 ready\r\n331 send password\r\n230 ok\r\n257 \"/\" is the current directory\r\n"
      "213-Status of \"/\":\r\n"
      "-rw-r--r--   1 root     root            2 Jan 03 01:16 games.txt\r\n"
      "-rw-r--r--   1 root     root            1 Jan 03 01:16 my game.log\r\n"
      "-rw-r--r--   1 root     root          100 Jan 03 01:16 play1.log\r\n"
      "213 End of status.\r\n",
      "213-Status follows:\r\n"
      "drwxr-xr-x    2 40021    40021        4096 Jan 03 01:16 .\r\n"
      "drwxr-xr-x    5 0        0            4096 Jan 03 01:16 ..\r\n"
      "-rw-r--r--    1 40021    40021           2 Jan 03 01:16 games.txt\r\n"
      "-rw-r--r--    1 40021    40021           1 Jan 03 01:16 my game.log\r\n"
      "-rw-r--r--    1 40021    40021         100 Jan 03 01:16 play1.log\r\n"
      "213 End of status\r\n",
      "212-Status of .:\r\n"
      " drwxr-xr-x   2 fan      fan          4096 Jan  3 01:16 .\r\n"
      " -rw-r--r--   1 fan      fan             2 Jan  3 01:16 games.txt\r\n"
      " -rw-r--r--   1 fan      fan             1 Jan  3 01:16 my game.log\r\n"
      " -rw-r--r--   1 fan      fan           100 Jan  3 01:16 play1.log\r\n"
      "212 End of status\r\n",
      // Without a group, with a year instead of a time, LF alone, a link and a folder.
      "211-STAT\n"
      "-rw-r--r--    1 40021             2 Jan  3  2026 games.txt\n"
      "lrwxrwxrwx    1 40021             9 Jan  3 01:16 old -> play1.log\n"
      "drwxr-xr-x    2 40021          4096 Jan  3 01:16 folder\n"
      "-rw-r--r--    1 40021             1 Dec 31 23:59 my game.log\n"
      "-rw-r--r--    1 40021           100 Jan  3 01:16 play1.log\n"
      "211 End.\n",
  };
  for (const char* reply : replies) {
    // Starts as the opposite of what is expected, so the parser itself has to set it.
    bool answered = false;
    EXPECT_EQ(Names(reply, answered), expected) << reply;
    EXPECT_TRUE(answered) << reply;
  }
}

TEST(FtpStatListingTest, AnEmptyFolderIsAnAnswer) {
  bool answered = false;
  EXPECT_TRUE(Names("213-Status of \"/\":\r\n213 End of status.\r\n", answered).empty());
  EXPECT_TRUE(answered);
}

TEST(FtpStatListingTest, AReplyWithoutAListingIsNoAnswer) {
  // The second text has a 211 reply, but on a single line with no room for a listing. The third
  // holds a well-formed file line inside a 230 greeting, which must not be taken for the folder's
  // content.
  for (const char* reply : {"", "230 ok\r\n211 FTP server status: all well\r\n",
                            "230-Welcome\r\n-rw-r--r-- 1 a b 2 Jan 3 01:16 x\r\n230 ok\r\n"}) {
    // Starts true here, so a parser that leaves the flag alone fails.
    bool answered = true;
    EXPECT_TRUE(Names(reply, answered).empty()) << reply;
    EXPECT_FALSE(answered) << reply;
  }
}

TEST(FtpStatListingTest, LinesThatAreNoFilesOrNoPlainNamesAreDropped) {
  // The first two names contain a slash and would lead out of the folder or below it. The rest
  // lack a name, have a size, month or day that doesn't parse, a cut-off mode column, or are not
  // file lines at all.
  const char* lines[] = {
      "-rw-r--r-- 1 a b 2 Jan 3 01:16 ../escape",
      "-rw-r--r-- 1 a b 2 Jan 3 01:16 sub/name",
      "-rw-r--r-- 1 a b 2 Jan 3 01:16",
      "-rw-r--r-- 1 a b 2 Jan 3 01:16 ",
      "-rw-r--r-- 1 a b two Jan 3 01:16 name",
      "-rw-r--r-- 1 a b 2 Foo 3 01:16 name",
      "-rw-r--r-- 1 a b 2 Jan x 01:16 name",
      "-rw-r--r--",
      "-rw 1 a b 2 Jan 3 01:16 name",
      "total 12",
      "",
      "\xff\xfe",
  };
  for (const char* line : lines) {
    bool answered = false;
    // Each line stands alone between the opening and closing 213 lines, so a name that comes back
    // can only be its own.
    EXPECT_TRUE(Names(std::string("213-\r\n") + line + "\r\n213 End\r\n", answered).empty())
        << line;
    // A dropped line does not spoil the reply: it still counts as an answered listing, with no
    // files.
    EXPECT_TRUE(answered) << line;
  }
}

}  // namespace

// The server's answers to SIZE and MDTM as the Windows client reads them from the reply
// text: what is a size or a time, and what is not.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ftp/ftp_replies.h"

namespace {

using platform::ftp::ParseMdtmReply;
using platform::ftp::ParseSizeReply;
using platform::ftp::ReplyCode;

// Feeds fixed reply texts to the three parsers and compares the code, size or time each gives. The
// size and time tests are tables whose rows hold a reply, whether it should parse, and the value
// expected. Each row starts its output at a marker value, so a parser that writes to it while
// refusing the reply is caught as well.
TEST(FtpRepliesTest, ReplyCodeIsTheLeadingThreeDigits) {
  EXPECT_EQ(ReplyCode("213 1024\r\n"), 213);
  EXPECT_EQ(ReplyCode("550 No such file"), 550);
  EXPECT_EQ(ReplyCode("230-Welcome"), 230);
  // Three digits alone are not enough: "213" with nothing after it and "2134" both give 0, so 0
  // means no code was found.
  for (const char* text : {"", "21", "213", "2134", "abc def", " 213 1"}) {
    EXPECT_EQ(ReplyCode(text), 0) << text;
  }
}

TEST(FtpRepliesTest, SizeRepliesGiveTheSize) {
  struct Case {
    std::string reply;
    bool ok;
    std::int64_t size;
  };
  // The largest size accepted is 2^62, and one byte more is refused. "213-1024" fails too,
  // although ReplyCode accepts a hyphen after the digits.
  const std::vector<Case> cases = {
      {"213 0", true, 0},
      {"213 1048576\r\n", true, 1048576},
      {"213 4611686018427387904", true, std::int64_t{1} << 62},
      {"213 4611686018427387905", false, 0},
      {"213 99999999999999999999999", false, 0},
      {"213 -5", false, 0},
      {"213 12a", false, 0},
      {"213 ", false, 0},
      {"213-1024", false, 0},
      {"550 Could not get file size.", false, 0},
      {"", false, 0},
  };
  for (const Case& row : cases) {
    std::int64_t size = -7;
    EXPECT_EQ(ParseSizeReply(row.reply, size), row.ok) << row.reply;
    EXPECT_EQ(size, row.ok ? row.size : -7) << row.reply;
  }
}

TEST(FtpRepliesTest, MdtmRepliesGiveUtcSeconds) {
  struct Case {
    std::string reply;
    bool ok;
    std::int64_t seconds;
  };
  // A fraction after the seconds is dropped, so .123 leaves 1614834367 unchanged, but it must be
  // all digits. Times before 1970 are refused.
  const std::vector<Case> cases = {
      {"213 19700101000000", true, 0},
      {"213 20210304050607\r\n", true, 1614834367},
      {"213 20240229235959", true, 1709251199},  // a leap day
      {"213 20210304050607.123", true, 1614834367},
      {"213 20230229000000", false, 0},  // no leap day that year
      {"213 20211304050607", false, 0},
      {"213 20210304240000", false, 0},
      {"213 19691231235959", false, 0},
      {"213 2021030405060", false, 0},
      {"213 20210304050607x", false, 0},
      {"213 20210304050607.1x", false, 0},
      {"550 No such file", false, 0},
      {"213 ", false, 0},
  };
  for (const Case& row : cases) {
    std::int64_t seconds = -7;
    EXPECT_EQ(ParseMdtmReply(row.reply, seconds), row.ok) << row.reply;
    // On a refused reply the -7 must still be there.
    EXPECT_EQ(seconds, row.ok ? row.seconds : -7) << row.reply;
  }
}

}  // namespace

// Reading the FTP account from "ServerInfo.dat": layouts, line ends, missing and extra
// words, missing and odd files.
#include "app/server_info.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <streambuf>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

using testsupport::TempDir;
using testsupport::WriteFile;

// The three words a file should give.
struct Words {
  // Comparing against a default Words{} means expecting three empty strings, which is what the
  // tests for a file that gives no words rely on.
  std::string server;
  std::string user;
  std::string password;
};

// The name labels failures only. The content is a std::string rather than a C string because one
// case holds a NUL byte.
struct Case {
  const char* name;
  std::string content;
  Words expected;
};

// Both the stream test and the file test run this table. The NUL case passes its length, 9, since
// a plain literal would end at "ho". The literals are split after \xBF because a hex escape takes
// every hex digit that follows, and the "f" of "ftp" is one. A byte order mark is dropped at the
// very start only; after "host " it stays in the word.
const Case kCases[] = {
    {"one word a line", "ftp.example.org\nfan\nsecret\n", {"ftp.example.org", "fan", "secret"}},
    {"one line, single spaces", "ftp.example.org fan secret", {"ftp.example.org", "fan", "secret"}},
    {"two-character line ends", "ftp.example.org\r\nfan\r\nsecret\r\n",
     {"ftp.example.org", "fan", "secret"}},
    {"tabs, blank lines and leading space", "\n\n  \tftp.example.org\t\t\n\n fan \r\n\r\n secret",
     {"ftp.example.org", "fan", "secret"}},
    {"extra words and text ignored", "host user pass fourth word\nand more\n",
     {"host", "user", "pass"}},
    {"two words leave the password empty", "host\nuser\n", {"host", "user", ""}},
    {"one word", "host", {"host", "", ""}},
    {"only whitespace", " \r\n\t\n", {"", "", ""}},
    {"empty file", "", {"", "", ""}},
    {"punctuation stays in words", "ftp://x@y:21 us%er:@/ p@ss#w:rd?",
     {"ftp://x@y:21", "us%er:@/", "p@ss#w:rd?"}},
    {"bytes beyond ASCII are word characters", "h\xc3\xa9te \x01\x02 \xff\xfe",
     {"h\xc3\xa9te", "\x01\x02", "\xff\xfe"}},
    {"NUL bytes are word characters", std::string("ho\0st u p", 9), {std::string("ho\0st", 5), "u", "p"}},
    {"a byte order mark is no part of the server", "\xEF\xBB\xBF" "ftp.example.org\r\nfan\r\nsecret\r\n",
     {"ftp.example.org", "fan", "secret"}},
    {"a byte order mark alone on the first line", "\xEF\xBB\xBF\r\nftp.example.org fan secret",
     {"ftp.example.org", "fan", "secret"}},
    {"a byte order mark later on is part of a word", "host \xEF\xBB\xBF" "user pass",
     {"host", "\xEF\xBB\xBF" "user", "pass"}},
    {"only a byte order mark", "\xEF\xBB\xBF", {"", "", ""}},
};

// The name goes into each message because the callers loop over a table, where the line of the
// failure alone would not tell the case.
void ExpectInfo(const ServerInfo& actual, const Words& expected, const char* name) {
  EXPECT_EQ(actual.server, expected.server) << name;
  EXPECT_EQ(actual.user, expected.user) << name;
  EXPECT_EQ(actual.password, expected.password) << name;
}

TEST(ServerInfoTest, ReadsThreeWordsFromEveryLayout) {
  for (const Case& c : kCases) {
    std::istringstream in(c.content);
    ExpectInfo(ReadServerInfo(in), c.expected, c.name);
  }
}

// ReadServerInfoFile takes no path, so the file is written under its bare name. Each round writes
// that name again, and the expected words hold only if the earlier content is gone.
TEST(ServerInfoTest, ReadsTheFileInTheCurrentDirectory) {
  TempDir dir;
  for (const Case& c : kCases) {
    WriteFile(files::kServerInfo, c.content);
    ExpectInfo(ReadServerInfoFile(), c.expected, c.name);
  }
}

// An empty file gives the same three empty words, so only the file state and the problem text tell
// the two apart.
TEST(ServerInfoTest, MissingFileGivesEmptyValuesAndSaysSo) {
  TempDir dir;
  const ServerInfo info = ReadServerInfoFile();
  ExpectInfo(info, Words{}, "missing file");
  EXPECT_EQ(info.file, ServerInfo::File::kMissing);
  EXPECT_EQ(ServerInfoFileProblem(info), "ServerInfo.dat was not found in this folder.");
}

// On Linux a directory can be opened for reading and fails only at the read, so a successful open
// does not prove that there is a file.
TEST(ServerInfoTest, DirectoryInPlaceOfTheFileGivesEmptyValuesAndSaysSo) {
  TempDir dir;
  std::filesystem::create_directory(files::kServerInfo);
  const ServerInfo info = ReadServerInfoFile();
  ExpectInfo(info, Words{}, "directory");
  EXPECT_EQ(info.file, ServerInfo::File::kFolder);
  EXPECT_EQ(ServerInfoFileProblem(info), "ServerInfo.dat is a folder, not a file.");
}

// The file is empty on purpose: kRead says that the file could be read, not that it held any
// words.
TEST(ServerInfoTest, ReadableFileHasNoProblemToTell) {
  TempDir dir;
  WriteFile(files::kServerInfo, "");
  const ServerInfo info = ReadServerInfoFile();
  EXPECT_EQ(info.file, ServerInfo::File::kRead);
  EXPECT_EQ(ServerInfoFileProblem(info), "");
}

TEST(ServerInfoTest, UnreadableFileSaysWhy) {
  TempDir dir;
  WriteFile(files::kServerInfo, "host user pass\n");
  std::filesystem::permissions(files::kServerInfo, std::filesystem::perms::none);
  // Tries the open itself instead of asking for the user's number, so whatever privilege lets the
  // read through leads to the skip.
  if (std::ifstream(files::kServerInfo).is_open()) {
    // ServerInfoAsAnotherUserTest runs this case again as a user that is not root.
    GTEST_SKIP() << "this user reads files whatever their permissions (root)";
  }
  const ServerInfo info = ReadServerInfoFile();
  ExpectInfo(info, Words{}, "unreadable");
  EXPECT_EQ(info.file, ServerInfo::File::kUnreadable);
  // rfind with position 0 matches at the start only, so this is a prefix check; the reason that
  // follows is left open.
  EXPECT_EQ(ServerInfoFileProblem(info).rfind("ServerInfo.dat could not be read", 0), 0u);
}

// An endless stream of words: reading it whole would never finish.
class EndlessWords : public std::streambuf {
 public:
  // Counts bytes handed out in whole chunks of 8, so it can run ahead of what the reader has
  // consumed.
  std::size_t served = 0;

 protected:
  // The stream calls this when its get area is used up. It offers the same chunk again and returns
  // the first character without consuming it, as underflow must.
  int_type underflow() override {
    served += sizeof(chunk_) - 1;
    setg(chunk_, chunk_, chunk_ + sizeof(chunk_) - 1);
    return traits_type::to_int_type(chunk_[0]);
  }

 private:
  // Eight characters and the closing NUL, which sizeof - 1 leaves out. The space at the end keeps
  // "is" apart from the next "word".
  char chunk_[9] = "word is ";
};

TEST(ServerInfoTest, StopsReadingAfterTheLastSetting) {
  EndlessWords words;
  std::istream in(&words);
  const ServerInfo info = ReadServerInfo(in);
  ExpectInfo(info, {"word", "is", "word"}, "endless stream");
  EXPECT_EQ(info.settings.size(), kMaxSettings);
  // No word takes more than 5 bytes with its space, which bounds the three words and the settings;
  // the 16 allows for two chunks of reading ahead.
  EXPECT_LT(words.served, 3 * 5 + kMaxSettings * 5 + 16);
}

TEST(ServerInfoTest, HugeFileIsReadOnlyUpToTheBoundOfASetting) {
  TempDir dir;
  // The first line is 15 bytes long; after it comes a single word of 8 MiB.
  WriteFile(files::kServerInfo, "host user pass\n" + std::string(8 << 20, 'x'));
  std::ifstream in(files::kServerInfo);
  const ServerInfo info = ReadServerInfo(in);
  ExpectInfo(info, {"host", "user", "pass"}, "huge file");
  ASSERT_EQ(info.settings.size(), 1u);
  EXPECT_EQ(info.settings[0].size(), kMaxSettingBytes) << "kept cut";
  // The position counts consumed characters, not what the file buffer fetched: 15 for the first
  // line, then the kept part of the long word. A failed stream would give -1 here.
  EXPECT_EQ(in.tellg(), std::streampos(15 + kMaxSettingBytes));
}

TEST(ServerInfoTest, KeepsTheWordsAfterTheThirdAsSettings) {
  std::istringstream in("host user pass\r\nca=a.pem  web=https://x.test/\n\n tls=off");
  EXPECT_EQ(ReadServerInfo(in).settings,
            (std::vector<std::string>{"ca=a.pem", "web=https://x.test/", "tls=off"}));
}

}  // namespace

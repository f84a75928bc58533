// The game session and its folder on a real FTP server: logging in, whole-file transfers by
// plain name, deletes and renames, sizes, listings and downloads from an offset, and going on
// after the server dropped the connection.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "net/game_session.h"
#include "net/working_files.h"
#include "platform/remote_result.h"
#include "platform/remote_file.h"
#include "support/remote_result_print.h"
#include "support/ftp_server.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using platform::RemoteResult;
using platform::RemoteStatus;
using testsupport::FtpServer;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

// The results that the tests below compare against. The server's reply 550 goes with both a
// missing file and a refusal, so the status has to tell the two apart; a bad name or a local file
// error carries no reply code.
const RemoteResult kOk = RemoteResult::Success();
const RemoteResult kNoSuchFile = RemoteResult::Failure(RemoteStatus::kNoSuchFile, 550);
const RemoteResult kRefused = RemoteResult::Failure(RemoteStatus::kRefused, 550);
const RemoteResult kBadName = RemoteResult::Failure(RemoteStatus::kBadName);
const RemoteResult kLocalFileError = RemoteResult::Failure(RemoteStatus::kLocalFileError);

// Characters that mean something inside an address, so that they must never get there.
FtpServer::Options AccountFullOfUrlCharacters() {
  // Pasted unescaped into an address, this name would be read as user "fan" on host "home", port
  // 21, with the rest as a path. The blank, '%' and '#' would break the address in other ways.
  FtpServer::Options options;
  options.user = "fan@home:21/#%?x y";
  options.password = "p@ss:w/rd#%?&;=+ x";
  return options;
}

// Bytes that a text-mode transfer would change.
std::string BinaryBytes() {
  // 272 bytes: 16 of text with a CR LF, a lone LF and a lone CR, then each byte value once, NUL
  // included. Appending char by char keeps the NUL, which a C string would end at.
  std::string bytes = "line\r\nnext\nlast\r";
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  return bytes;
}

// Whether the folder holds a file of that name.
bool Exists(platform::RemoteFolder& folder, const std::string& name) {
  // A failure of any kind gives false, so a lost connection or a refused name looks the same as an
  // absent file.
  platform::RemoteFileInfo info;
  return folder.Stat(name, info).ok();
}

std::vector<std::string> LocalNames() {
  std::vector<std::string> names;
  // Folders are listed too. The order of a directory iteration is unspecified, hence the sort
  // before callers compare the names with a fixed list.
  for (const auto& entry : fs::directory_iterator(".")) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Gives each test its own working folder, server and session. Members are destroyed in reverse
// order of declaration, so the session goes while its server still exists, and the server before
// the working folder.
class FtpLinkTest : public ::testing::Test {
 protected:
  // Derived fixtures pass other server options here; the default makes all the plain tests run
  // with the awkward account too.
  explicit FtpLinkTest(FtpServer::Options options = AccountFullOfUrlCharacters())
      : server_(std::move(options)) {}

  // The check sits here because ASSERT macros cannot be used in a constructor. When it fails, the
  // body of the test does not run.
  void SetUp() override { ASSERT_TRUE(server_.running()); }

  // Left to each test rather than done in SetUp, so that a test can stop the server or change the
  // account before the first login.
  bool Connect() { return session_.Connect(AccountOf(server_)); }
  platform::RemoteFolder& link() { return session_.Folder(); }

  TempDir cwd_;
  FtpServer server_;
  GameSession session_;
};

// ---- connecting

TEST_F(FtpLinkTest, ConnectsWithAnAccountFullOfUrlCharacters) {
  EXPECT_TRUE(Connect());
  server_.Put("games.txt", "4\n");
  EXPECT_EQ(session_.ConnectResult(), kOk);
  EXPECT_EQ(link().ReadWhole("games.txt", "games.txt"), kOk);
  EXPECT_EQ(ReadFile("games.txt"), "4\n");
}

TEST_F(FtpLinkTest, ConnectsByHostName) {
  // The server word, user, password and port are handed over separately; the port is not part of
  // the word.
  EXPECT_TRUE(session_.Connect(
      {"localhost", server_.options().user, server_.options().password, server_.port()}));
}

TEST_F(FtpLinkTest, WrongAccountFailsAndEveryRequestAfterItFails) {
  const std::string& user = server_.options().user;
  const std::string& password = server_.options().password;
  struct Case {
    std::string user, password;
  };
  // Each case is wrong in one part, first the password, then the user, and uses a fresh session so
  // that no earlier login can help it.
  for (const Case& account : {Case{user, password + "x"}, Case{"nobody", password}}) {
    GameSession session;
    EXPECT_FALSE(session.Connect({"127.0.0.1", account.user, account.password, server_.port()}))
        << account.user;
    // 530 is FTP's reply for a login that was not accepted. The requests after it report a lost
    // connection instead, as there is no login for them to run on.
    EXPECT_EQ(session.ConnectResult(), RemoteResult::Failure(RemoteStatus::kRefused, 530));
    EXPECT_EQ(session.Folder().ReadWhole("games.txt", "games.txt"),
              RemoteResult::Failure(RemoteStatus::kConnectionLost));
  }
}

TEST_F(FtpLinkTest, UnreachableServerFails) {
  server_.Stop();
  EXPECT_FALSE(Connect());
  EXPECT_EQ(session_.ConnectResult(), RemoteResult::Failure(RemoteStatus::kConnectionLost));
  // The local file has to exist, or the upload could fail with a local file error and say nothing
  // about the connection.
  WriteFile("x", "x");
  EXPECT_EQ(link().Write("x", "x"), RemoteResult::Failure(RemoteStatus::kConnectionLost));
}

TEST_F(FtpLinkTest, ServerWordThatIsNotJustAHostFails) {
  const std::string port = std::to_string(server_.port());
  // Each word holds something besides a bare host: a scheme, path, user, port, blank, line end,
  // query, fragment, escape, zone, leading dash, non-ASCII letter or backslash. Account and port
  // are right, so the word alone has to cause the failure. Even the correct port is refused inside
  // it.
  const std::vector<std::string> words = {
      "ftp://127.0.0.1", "127.0.0.1/x", "user@127.0.0.1", "127.0.0.1:" + port, "", "a b",
      "127.0.0.1 ", "127.0.0.1\r\n", "127.0.0.1?x", "127.0.0.1#x", "127.0.0.1%2f",
      "[::1%lo]", "[::1]:" + port, "-127.0.0.1", "h\xc3\xb6st", "127.0.0.1\\x"};
  for (const std::string& word : words) {
    GameSession session;
    EXPECT_FALSE(
        session.Connect({word, server_.options().user, server_.options().password, server_.port()}))
        << word;
  }
}

// Stands outside the fixture because its server has to listen on the IPv6 loopback. The server
// takes the bare "::1", while the session is given it in brackets.
TEST(FtpLinkIpv6Test, ConnectsToABracketedIpv6Address) {
  TempDir cwd;
  FtpServer::Options options;
  options.host = "::1";
  FtpServer server(options);
  // A machine without IPv6 is no failure of the session, so the test is skipped there.
  if (!server.running()) GTEST_SKIP() << "no IPv6 loopback here";
  GameSession session;
  EXPECT_TRUE(session.Connect({"[::1]", options.user, options.password, server.port()}));
  server.Put("a", "b");
  EXPECT_EQ(session.Folder().ReadWhole("a", "a"), kOk);
  EXPECT_EQ(ReadFile("a"), "b");
}

// ---- transfers

TEST_F(FtpLinkTest, GetFileReplacesTheLocalFileByteForByte) {
  ASSERT_TRUE(Connect());
  server_.Put("play7.log", BinaryBytes());
  WriteFile("play7.log", "an older and much longer local copy of the log");
  EXPECT_EQ(link().ReadWhole("play7.log", "play7.log"), kOk);
  EXPECT_EQ(ReadFile("play7.log"), BinaryBytes());
  // Reading the whole folder also shows up any temporary file that the download left beside its
  // target.
  EXPECT_EQ(LocalNames(), std::vector<std::string>{"play7.log"});
}

TEST_F(FtpLinkTest, FailedDownloadKeepsTheLocalFileAndLeavesNothingBehind) {
  ASSERT_TRUE(Connect());
  WriteFile("play7.log", BinaryBytes());
  // The server has no such file, so the request fails after the local copy was written; that copy
  // must survive with all its bytes.
  EXPECT_EQ(link().ReadWhole("play7.log", "play7.log"), kNoSuchFile);
  EXPECT_EQ(ReadFile("play7.log"), BinaryBytes());
  EXPECT_EQ(LocalNames(), std::vector<std::string>{"play7.log"});

  EXPECT_EQ(link().ReadWhole("absent.txt", "absent.txt"), kNoSuchFile);
  // With no earlier copy, a failed download must not leave an empty file in its place.
  EXPECT_FALSE(fs::exists("absent.txt"));
}

TEST_F(FtpLinkTest, PutFileReplacesTheRemoteFileByteForByte) {
  ASSERT_TRUE(Connect());
  server_.Put("games.txt", "an older and much longer remote file");
  WriteFile("games.txt", BinaryBytes());
  EXPECT_EQ(link().Write("games.txt", "games.txt"), kOk);
  EXPECT_EQ(server_.Read("games.txt"), BinaryBytes());

  WriteFile("play_copy.log", "");
  // The names differ on purpose: the first is the local file, the second the one on the server.
  EXPECT_EQ(link().Write("play_copy.log", "play1.log"), kOk);
  // An upload of zero bytes still has to create the file.
  EXPECT_TRUE(server_.Has("play1.log"));
  EXPECT_EQ(server_.Read("play1.log"), "");
}

TEST_F(FtpLinkTest, LargeFilesTravelWholeBothWays) {
  ASSERT_TRUE(Connect());
  std::string big;
  // Grows past 3 MiB (3,145,728 bytes) in blocks of 272 bytes plus the loop number. The number
  // makes each block different, so a block that is lost, repeated or swapped changes the
  // comparison.
  for (int i = 0; big.size() < (3u << 20); ++i) big += BinaryBytes() + std::to_string(i);
  WriteFile("up.bin", big);
  ASSERT_EQ(link().Write("up.bin", "big.bin"), kOk);
  EXPECT_EQ(server_.Read("big.bin"), big);
  ASSERT_EQ(link().ReadWhole("big.bin", "big.bin"), kOk);
  EXPECT_EQ(ReadFile("big.bin"), big);
}

TEST_F(FtpLinkTest, PutFileWithoutLocalFileUploadsNothing) {
  ASSERT_TRUE(Connect());
  EXPECT_EQ(link().Write("games.txt", "games.txt"), kLocalFileError);
  // The failure has to come before the server creates anything, even an empty file.
  EXPECT_FALSE(server_.Has("games.txt"));
}

TEST_F(FtpLinkTest, PutFileOfALocalDirectoryFails) {
  ASSERT_TRUE(Connect());
  // On POSIX systems a folder can be opened for reading and fails at the first read. An upload
  // that looked at the opening alone could leave an empty file on the server.
  fs::create_directory("folder");
  EXPECT_EQ(link().Write("folder", "folder"), kLocalFileError);
  EXPECT_FALSE(server_.Has("folder"));
}

TEST_F(FtpLinkTest, RemoveFileDeletesAndReportsAMissingName) {
  ASSERT_TRUE(Connect());
  server_.Put("play5.log", "x");
  EXPECT_EQ(link().Delete("play5.log"), kOk);
  EXPECT_FALSE(server_.Has("play5.log"));
  // The same name a second time: now it is missing, and the delete has to say so rather than count
  // as done.
  EXPECT_EQ(link().Delete("play5.log"), kNoSuchFile);
}

TEST_F(FtpLinkTest, RenameReplacesTheTargetAndExistsTellsWhatIsThere) {
  ASSERT_TRUE(Connect());
  server_.Put("new.part", "new");
  // The target exists beforehand, so the rename has to replace it and not stop at the taken name.
  server_.Put("play2.log", "old");
  EXPECT_TRUE(Exists(link(), "new.part"));
  EXPECT_FALSE(Exists(link(), "play9.log"));
  EXPECT_EQ(link().Rename("new.part", "play2.log"), kOk);
  EXPECT_EQ(server_.Read("play2.log"), "new");
  EXPECT_FALSE(Exists(link(), "new.part"));
  // The source went away with the first rename, so repeating it reports a missing file.
  EXPECT_EQ(link().Rename("new.part", "play2.log"), kNoSuchFile);
}

TEST_F(FtpLinkTest, NamesWithAddressCharactersAreFilesLikeAnyOther) {
  ASSERT_TRUE(Connect());
#ifdef _WIN32
  // Windows file names hold no '?'; Wine's FTP client finds no name with a blank or ';'.
  const std::string name = "a#b%20&type=a.log";
#else
  // "%20" has to stay three characters and not turn into a blank, and ";type=a" at the end of an
  // FTP address asks for a text transfer. The binary contents would show such a transfer.
  const std::string name = "a b#%20?;type=a&x.log";
#endif
  WriteFile(name, BinaryBytes());
  ASSERT_EQ(link().Write(name, name), kOk);
  EXPECT_EQ(server_.Read(name), BinaryBytes());
  // Without the local copy, the comparison below can succeed only on bytes that came from the
  // server.
  fs::remove(name);
  ASSERT_EQ(link().ReadWhole(name, name), kOk);
  EXPECT_EQ(ReadFile(name), BinaryBytes());
  EXPECT_TRUE(Exists(link(), name));
  EXPECT_EQ(link().Delete(name), kOk);
  EXPECT_FALSE(server_.Has(name));
}

TEST_F(FtpLinkTest, NamesThatAreNotPlainAreRefused) {
  ASSERT_TRUE(Connect());
  server_.Put("keep", "k");
  // The folder and its file really exist, so the refusal of "sub/inner" is due to the name and not
  // to a missing file.
  fs::create_directory(server_.root() / "sub");
  server_.Put("sub/inner", "i");
  WriteFile("local", "l");
  // A line break ends an FTP command, so "keep\r\nDELE keep" sent as it is would add a delete of
  // "keep". The slash and ".." would lead out of the session's folder, and an empty name names no
  // file.
  for (const std::string& name : {std::string("sub/inner"), std::string("../keep"),
                                  std::string("keep\r\nDELE keep"), std::string(""),
                                  std::string(".."), std::string("keep\nx")}) {
    EXPECT_EQ(link().ReadWhole(name, name), kBadName) << name;
    EXPECT_EQ(link().Write("local", name), kBadName) << name;
    EXPECT_EQ(link().Delete(name), kBadName) << name;
    // A rename carries two names, and each has to be checked: a bad source here, a bad target in
    // the next call.
    EXPECT_EQ(link().Rename(name, "keep"), kBadName) << name;
    EXPECT_EQ(link().Rename("keep", name), kBadName) << name;
    EXPECT_FALSE(Exists(link(), name)) << name;
  }
  EXPECT_EQ(server_.Read("keep"), "k");
  EXPECT_EQ(server_.Read("sub/inner"), "i");
  EXPECT_FALSE(fs::exists("inner"));
}

TEST(FtpLinkReadOnlyTest, UploadAndDeleteAreRefused) {
  TempDir cwd;
  FtpServer::Options options;
  options.readOnly = true;
  FtpServer server(options);
  ASSERT_TRUE(server.running());
  // The file is put there by the test server itself, as the read-only account could not upload it.
  server.Put("games.txt", "3\n");
  GameSession session;
  ASSERT_TRUE(session.Connect(AccountOf(server)));
  // The local text differs from the server's, so the reads below show both that the upload changed
  // nothing and that the download replaced this copy.
  WriteFile("games.txt", "4\n");
  EXPECT_EQ(session.Folder().Write("games.txt", "games.txt"), kRefused);
  EXPECT_EQ(session.Folder().Delete("games.txt"), kRefused);
  EXPECT_EQ(server.Read("games.txt"), "3\n");
  EXPECT_EQ(session.Folder().ReadWhole("games.txt", "games.txt"), kOk);
  EXPECT_EQ(ReadFile("games.txt"), "3\n");
}

// ---- sizes, times, listings and downloads from an offset

TEST_F(FtpLinkTest, QuestionsAndRangedDownloadsWriteNothingToTheServer) {
  ASSERT_TRUE(Connect());
  server_.Put("play4.log", BinaryBytes());
  platform::RemoteFileInfo info;
  EXPECT_EQ(link().Stat("play4.log", info), kOk);
  EXPECT_EQ(info.size, static_cast<std::int64_t>(BinaryBytes().size()));
  EXPECT_EQ(link().Stat("play5.log", info), kNoSuchFile);
  platform::RemoteListing listing;
  EXPECT_EQ(link().List(listing), kOk);
  // An assertion that ends the test, since the next line reads element 0. One entry also means
  // that the listing leaves out "." and "..".
  ASSERT_EQ(listing.size(), 1u);
  EXPECT_EQ(listing[0].name, "play4.log");

  std::string tail;
  // From offset 5 there are 267 of the 272 bytes left, more than the limit of 100. The limit keeps
  // the end: bytes 172 to 271, not the first 100 after the offset.
  EXPECT_EQ(link().ReadFrom("play4.log", 5, tail, 100), kOk);
  EXPECT_EQ(tail, BinaryBytes().substr(BinaryBytes().size() - 100));
  EXPECT_EQ(link().ReadFrom("play5.log", 0, tail, 100), kNoSuchFile);

  // The log on the server shrank below the local copy.
  const auto pastTheEnd = static_cast<std::int64_t>(BinaryBytes().size()) + 5;
  // Offset 277 in a file of 272 bytes. The status alone is compared, which leaves the server's
  // reply code open.
  EXPECT_EQ(link().ReadFrom("play4.log", pastTheEnd, tail, 100).status,
            RemoteStatus::kRangeRefused);
  // A refused range has to empty the text, or the caller could append bytes of an earlier read to
  // its log.
  EXPECT_EQ(tail, "");
  // Nothing of this was written to the server.
  EXPECT_EQ(server_.Read("play4.log"), BinaryBytes());
  EXPECT_EQ(fs::directory_iterator(server_.root())->path().filename(), "play4.log");
}

FtpServer::Options WithoutRestart() {
  FtpServer::Options options;
  options.restart = false;
  return options;
}

// The same fixture on a server that refuses REST, the FTP command that sets the offset at which a
// download starts.
class FtpLinkWithoutRestartTest : public FtpLinkTest {
 protected:
  FtpLinkWithoutRestartTest() : FtpLinkTest(WithoutRestart()) {}
};

// A server that does not take REST: every download from an offset says so, the whole
// download still works. From offset 0 no REST is needed.
TEST_F(FtpLinkWithoutRestartTest, DownloadsFromAnOffsetAreRefusedAndWholeOnesWork) {
  ASSERT_TRUE(Connect());
  server_.Put("play1.log", BinaryBytes());
  WriteFile("play1.log", BinaryBytes());
  // Filled beforehand so that the check for an empty text shows that the refused call cleared it.
  std::string tail = "left over";
  EXPECT_EQ(link().ReadFrom("play1.log", 10, tail, 4096).status, RemoteStatus::kRangeRefused);
  EXPECT_EQ(tail, "");
  // The limit of 4096 is above the file's 272 bytes, so nothing is cut off the front.
  EXPECT_EQ(link().ReadFrom("play1.log", 0, tail, 4096), kOk);
  EXPECT_EQ(tail, BinaryBytes());
  EXPECT_EQ(link().ReadWhole("play1.log", "play1.log"), kOk);
  EXPECT_EQ(ReadFile("play1.log"), BinaryBytes());
}

// ---- going on after the server dropped the connection

struct LinkOperation {
  // Becomes part of the test's name, so it has to be unique among the operations and made of
  // letters and digits.
  const char* name;
  // Sets up the files it needs itself and has to work when run again on the same server, as the
  // tests call it twice.
  std::function<bool(platform::RemoteFolder&, FtpServer&)> run;  // true when it worked
};

// GoogleTest finds this by argument lookup and uses it in messages; otherwise it would print the
// raw bytes of the struct.
void PrintTo(const LinkOperation& operation, std::ostream* out) { *out << operation.name; }

// Each operation puts its file straight on the server or on the local disk, sends one request
// through the session's folder and checks the effect as well as the result. A request that reports
// success without doing its work counts as failed.
std::vector<LinkOperation> Operations() {
  return {
      {"get",
       [](platform::RemoteFolder& link, FtpServer& server) {
         server.Put("play1.log", "kickoff");
         return link.ReadWhole("play1.log", "play1.log").ok() && ReadFile("play1.log") == "kickoff";
       }},
      {"put",
       [](platform::RemoteFolder& link, FtpServer& server) {
         WriteFile("games.txt", "2\n");
         return link.Write("games.txt", "games.txt").ok() && server.Read("games.txt") == "2\n";
       }},
      {"remove",
       [](platform::RemoteFolder& link, FtpServer& server) {
         server.Put("play1.log", "x");
         return link.Delete("play1.log").ok() && !server.Has("play1.log");
       }},
      {"rename",
       [](platform::RemoteFolder& link, FtpServer& server) {
         server.Put("a.part", "x");
         // On the second run play1.log is still there from the first, so the rename also has to
         // replace it.
         return link.Rename("a.part", "play1.log").ok() && server.Has("play1.log");
       }},
      {"exists",
       [](platform::RemoteFolder& link, FtpServer& server) {
         server.Put("play1.log", "x");
         return Exists(link, "play1.log");
       }},
      {"stat",
       [](platform::RemoteFolder& link, FtpServer& server) {
         server.Put("play1.log", "xyz");
         platform::RemoteFileInfo info;
         return link.Stat("play1.log", info).ok() && info.size == 3;
       }},
      {"list",
       [](platform::RemoteFolder& link, FtpServer& server) {
         server.Put("play1.log", "x");
         platform::RemoteListing listing;
         // The tests leave "warmup" on the server as well, so the listing is checked for not being
         // empty and not for a count.
         return link.List(listing).ok() && !listing.empty();
       }},
      {"tail",
       [](platform::RemoteFolder& link, FtpServer& server) {
         server.Put("play1.log", "kickoff");
         std::string tail;
         // Offset 4 skips "kick" and leaves "off", which a restart from 0 after reconnecting would
         // get wrong.
         return link.ReadFrom("play1.log", 4, tail, 100).ok() && tail == "off";
       }},
  };
}

class DroppedConnectionTest : public ::testing::TestWithParam<LinkOperation> {};

TEST_P(DroppedConnectionTest, NextOperationWorksAfterTheServerRestarted) {
  TempDir cwd;
  FtpServer server;
  ASSERT_TRUE(server.running());
  GameSession session;
  ASSERT_TRUE(session.Connect(AccountOf(server)));
  server.Put("warmup", "w");
  // A finished transfer proves that the connection was in working use before it is dropped.
  ASSERT_EQ(session.Folder().ReadWhole("warmup", "warmup"), kOk);
  // The session is not told of the restart: it still holds the old connection and has to log in
  // again by itself with the account it was given.
  ASSERT_TRUE(server.Restart());
  EXPECT_TRUE(GetParam().run(session.Folder(), server));
  // The first run meets the dead connection; the second shows that the new one is left in a usable
  // state.
  EXPECT_TRUE(GetParam().run(session.Folder(), server));
}

TEST_P(DroppedConnectionTest, NextOperationWorksAfterAnIdleTimeOut) {
  TempDir cwd;
  FtpServer::Options options;
  options.idleTimeoutSeconds = 1;
  FtpServer server(options);
  ASSERT_TRUE(server.running());
  GameSession session;
  ASSERT_TRUE(session.Connect(AccountOf(server)));
  server.Put("warmup", "w");
  ASSERT_EQ(session.Folder().ReadWhole("warmup", "warmup"), kOk);
  // Two and a half times the server's limit of one second, so the connection has timed out before
  // the next request.
  std::this_thread::sleep_for(std::chrono::milliseconds(2500));
  EXPECT_TRUE(GetParam().run(session.Folder(), server));
  EXPECT_TRUE(GetParam().run(session.Folder(), server));
}

// Eight operations with two tests each make 16 tests. The lambda ends their names with the
// operation's name instead of an index.
INSTANTIATE_TEST_SUITE_P(EveryOperation, DroppedConnectionTest, ::testing::ValuesIn(Operations()),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the session itself

TEST(GameSessionTest, StartsWithoutAGameAndWithoutALogin) {
  TempDir cwd;
  GameSession session;
  EXPECT_EQ(session.GameNumber(), 0);
  EXPECT_FALSE(session.IsActive());
  // Before any login the result already is a failure, so code that skips Connect does not see a
  // success.
  EXPECT_EQ(session.ConnectResult(), RemoteResult::Failure(RemoteStatus::kConnectionLost));
  // The folder can be asked for before a login; its requests fail instead of the call having
  // nothing to return.
  EXPECT_EQ(session.Folder().ReadWhole("play1.log", "play1.log"),
            RemoteResult::Failure(RemoteStatus::kConnectionLost));
  EXPECT_FALSE(fs::exists("play1.log"));
}

TEST(GameSessionTest, ActiveExactlyForPositiveGameNumbers) {
  GameSession session;
  const std::vector<std::pair<int, bool>> cases = {
      {1, true}, {0, false}, {-5, false}, {INT_MIN, false}, {INT_MAX, true}, {1001, true}};
  for (const auto& [number, active] : cases) {
    // Numbers of zero and below are stored as given, not corrected; they just make the session
    // inactive.
    session.SetGameNumber(number);
    EXPECT_EQ(session.IsActive(), active) << number;
    EXPECT_EQ(session.GameNumber(), number);
  }
}

TEST(GameSessionTest, PublishedLogNameIsPlayNumberLog) {
  EXPECT_EQ(files::PublishedLogName(7), "play7.log");
  EXPECT_EQ(files::PublishedLogName(1001), "play1001.log");
  EXPECT_EQ(files::PublishedLogName(0), "play0.log");
  EXPECT_EQ(files::PublishedLogName(-3), "play-3.log");
  // The name is made for any int without a range check. INT_MIN is the case that would overflow if
  // the sign were split off by negating.
  EXPECT_EQ(files::PublishedLogName(INT_MIN), "play-2147483648.log");
}

}  // namespace

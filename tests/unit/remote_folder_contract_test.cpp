// The contract of the server's folder (platform/remote_folder.h), one suite for every
// implementation: FTP against a real server, and the folder in memory that the tests of the
// game logic use, which must behave as the real one does.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ftp/ftp_folder.h"
#include "platform/remote_folder.h"
#include "support/ftp_server.h"
#include "support/memory_folder.h"
#include "support/remote_result_print.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using platform::RemoteFileInfo;
using platform::RemoteFolder;
using platform::RemoteListing;
using platform::RemoteResult;
using platform::RemoteStatus;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

// 2021-03-04 05:06:07 UTC: a time set back on a file.
constexpr std::int64_t kOldTime = 1614834367;
// One gibibyte, far above the 819 bytes of the longest log put here, so the limit never cuts these
// reads.
constexpr std::size_t kNoLimit = std::size_t{1} << 30;

// A folder under test, and a hand on its server's files beside it.
class Backend {
 public:
  // The fixture deletes either backend through a pointer to this base, which needs a virtual
  // destructor.
  virtual ~Backend() = default;
  virtual bool Ready() = 0;
  virtual RemoteFolder& Folder() = 0;
  virtual void Put(const std::string& name, const std::string& bytes) = 0;
  // No value means that the file is not there, while an empty string is a file of no bytes; the
  // tests tell the two apart.
  virtual std::optional<std::string> Read(const std::string& name) = 0;
  virtual void SetTime(const std::string& name, std::int64_t seconds) = 0;
};

// Puts and reads files through the server object rather than through the client under test, so a
// fault in the client cannot hide itself. The server is declared before the client, so it is built
// first and destroyed last.
class FtpBackend final : public Backend {
 public:
  FtpBackend() {
    // When the server does not run, nothing is opened and `opened_` stays false, which SetUp
    // learns from Ready().
    if (server_.running()) opened_ = folder_.Open(AccountOf(server_)).ok();
  }
  bool Ready() override { return opened_; }
  RemoteFolder& Folder() override { return folder_; }
  void Put(const std::string& name, const std::string& bytes) override { server_.Put(name, bytes); }
  std::optional<std::string> Read(const std::string& name) override {
    if (!server_.Has(name)) return std::nullopt;
    return server_.Read(name);
  }
  void SetTime(const std::string& name, std::int64_t seconds) override {
    // The file clock may count from another epoch than the system clock, so the Unix seconds have
    // to be converted before they are set.
    const auto time = fs::file_time_type::clock::from_sys(
        std::chrono::sys_time<std::chrono::seconds>(std::chrono::seconds(seconds)));
    fs::last_write_time(server_.root() / name, time);
  }

 private:
  testsupport::FtpServer server_;
  platform::FtpFolder folder_;
  bool opened_ = false;
};

class MemoryBackend final : public Backend {
 public:
  bool Ready() override { return true; }
  RemoteFolder& Folder() override { return folder_; }
  void Put(const std::string& name, const std::string& bytes) override { folder_.Put(name, bytes); }
  std::optional<std::string> Read(const std::string& name) override { return folder_.Read(name); }
  void SetTime(const std::string& name, std::int64_t seconds) override {
    folder_.SetTime(name, seconds);
  }

 private:
  testsupport::MemoryFolder folder_;
};

// Holds a maker rather than a backend: SetUp calls it for each test, so no server starts while the
// tests are being registered and no files pass from one test to the next.
struct Implementation {
  const char* name;
  std::function<std::unique_ptr<Backend>()> make;
};

// GoogleTest finds this by its name and argument type and uses it to show the parameter; otherwise
// it would print the bytes of the struct.
void PrintTo(const Implementation& implementation, std::ostream* out) {
  *out << implementation.name;
}

std::int64_t SecondsNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Bytes that a text-mode transfer would change.
std::string BinaryBytes() {
  // Holds a CR LF pair, a lone LF, a lone CR and 0x1A, which text mode on Windows can take for the
  // end of a file. With the 256 byte values after these 17 bytes, three times over, the result is
  // 819 bytes long.
  std::string bytes = "line\r\nnext\nlast\r\x1a";
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  return bytes + bytes + bytes;
}

// Subfolders are listed too, but not what they hold. Comparing the whole set shows up a stray
// file, such as a partial download, that a check of one name would miss.
std::set<std::string> LocalNames() {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::current_path())) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

class RemoteFolderContract : public ::testing::TestWithParam<Implementation> {
 protected:
  void SetUp() override {
    backend_ = GetParam().make();
    // Only a missing broker excuses a backend that is not ready. With a broker at hand the
    // assertion below fails instead, so a broken server or login does not pass as a skipped test.
    if (!backend_->Ready() && testsupport::NoServerBroker()) {
      GTEST_SKIP() << "no broker of test servers (GRIDCASTER_WIN_FTP_BROKER)";
    }
    ASSERT_TRUE(backend_->Ready());
  }

  RemoteFolder& folder() { return backend_->Folder(); }

  // Declared before the backend, so it is in place before SetUp makes one and goes away only after
  // the backend is destroyed.
  TempDir cwd_;
  std::unique_ptr<Backend> backend_;
};

TEST_P(RemoteFolderContract, WholeFilesTravelByteForByteAndReplaceFilesAtBothEnds) {
  backend_->Put("play1.log", "an older and longer log on the server");
  WriteFile("up.log", BinaryBytes());
  EXPECT_EQ(folder().Write("up.log", "play1.log"), RemoteResult::Success());
  EXPECT_EQ(backend_->Read("play1.log"), BinaryBytes());

  WriteFile("down.log", "an older and much longer local copy of the log");
  EXPECT_EQ(folder().ReadWhole("play1.log", "down.log"), RemoteResult::Success());
  EXPECT_EQ(ReadFile("down.log"), BinaryBytes());

  backend_->Put("empty.log", "");
  // From 819 bytes to none: writing over the old copy without cutting it short would leave old
  // bytes behind. The upload of the empty file below asks the same of the server's end.
  EXPECT_EQ(folder().ReadWhole("empty.log", "down.log"), RemoteResult::Success());
  EXPECT_EQ(ReadFile("down.log"), "");
  WriteFile("empty.log", "");
  EXPECT_EQ(folder().Write("empty.log", "play1.log"), RemoteResult::Success());
  EXPECT_EQ(backend_->Read("play1.log"), "");
  EXPECT_EQ(LocalNames(), (std::set<std::string>{"down.log", "empty.log", "up.log"}));
}

// A name that is not there gives "no such file" to every operation, and nothing changes at
// either end.
TEST_P(RemoteFolderContract, AMissingNameIsNoSuchFileEverywhere) {
  // The local file bears the missing name, so a whole read that emptied its target before asking
  // the server would be caught.
  WriteFile("play2.log", "the local copy");
  // Filled with values other than the defaults, so the check after the loop proves that a failed
  // Stat resets them.
  RemoteFileInfo info{1, 2, 3};
  std::string bytes = "left over";
  struct Case {
    const char* label;
    std::function<RemoteResult()> run;
  };
  // The calls run only in the loop below and capture by reference, so `info` and `bytes` still
  // hold the outcome when the loop is done.
  const std::vector<Case> cases = {
      {"stat", [&] { return folder().Stat("play2.log", info); }},
      {"whole read", [&] { return folder().ReadWhole("play2.log", "play2.log"); }},
      {"read from the start", [&] { return folder().ReadFrom("play2.log", 0, bytes, 10); }},
      {"read from an offset", [&] { return folder().ReadFrom("play2.log", 4, bytes, 10); }},
      {"delete", [&] { return folder().Delete("play2.log"); }},
      {"rename", [&] { return folder().Rename("play2.log", "play3.log"); }},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.label);
    EXPECT_EQ(row.run().status, RemoteStatus::kNoSuchFile);
    EXPECT_EQ(ReadFile("play2.log"), "the local copy");
    EXPECT_EQ(LocalNames(), std::set<std::string>{"play2.log"});
  }
  EXPECT_EQ(info, RemoteFileInfo{});
  EXPECT_EQ(bytes, "");
  EXPECT_EQ(backend_->Read("play3.log"), std::nullopt);
}

TEST_P(RemoteFolderContract, StatTellsTheSizeAndTheTime) {
  backend_->Put("play1.log", BinaryBytes());
  backend_->Put("play2.log", "stale");
  // Set after Put, since writing the file gives it a new time.
  backend_->SetTime("play2.log", kOldTime);
  RemoteFileInfo info;
  EXPECT_EQ(folder().Stat("play1.log", info), RemoteResult::Success());
  EXPECT_EQ(info.size, static_cast<std::int64_t>(BinaryBytes().size()));
  // Allows five seconds between the writing of the file and this reading of the clock, and for
  // times cut to whole seconds.
  EXPECT_NEAR(static_cast<double>(info.modified), static_cast<double>(SecondsNow()), 5.0);
  EXPECT_EQ(folder().Stat("play2.log", info), RemoteResult::Success());
  EXPECT_EQ(info, (RemoteFileInfo{5, kOldTime, platform::kExactTime}));
}

TEST_P(RemoteFolderContract, ListNamesTheFiles) {
  // Even an empty folder must clear what the caller's listing held before.
  RemoteListing listing = {{"left over", {}}};
  EXPECT_EQ(folder().List(listing), RemoteResult::Success());
  EXPECT_TRUE(listing.empty());
  // The blank in "play -3.log" would cut the name short if a listing were split at every blank.
  const std::set<std::string> names = {"games.txt", "play1.log", "play10.log", "play -3.log"};
  for (const std::string& name : names) backend_->Put(name, name);
  EXPECT_EQ(folder().List(listing), RemoteResult::Success());
  // Collected in a set because the contract promises no order.
  std::set<std::string> listed;
  for (const auto& entry : listing) listed.insert(entry.name);
  EXPECT_EQ(listed, names);
}

TEST_P(RemoteFolderContract, RenameMovesAFileOverAnotherAndOnlyOnce) {
  backend_->Put("games.txt", "3\n");
  backend_->Put("play1.log", "old");
  backend_->Put("play1.log.new", "new");
  EXPECT_EQ(folder().Rename("play1.log.new", "play1.log"), RemoteResult::Success());
  EXPECT_EQ(backend_->Read("play1.log"), "new");
  EXPECT_EQ(backend_->Read("play1.log.new"), std::nullopt);
  // Of two renames of the same name away, the second finds it gone.
  EXPECT_EQ(folder().Rename("games.txt", "games.txt.claim-1"), RemoteResult::Success());
  EXPECT_EQ(folder().Rename("games.txt", "games.txt.claim-2").status, RemoteStatus::kNoSuchFile);
  EXPECT_EQ(backend_->Read("games.txt.claim-1"), "3\n");
  EXPECT_EQ(folder().Delete("games.txt.claim-1"), RemoteResult::Success());
  EXPECT_EQ(backend_->Read("games.txt.claim-1"), std::nullopt);
}

// From an offset: exactly the bytes from there to the end, the last `limit` of them.
TEST_P(RemoteFolderContract, ReadsFromAnOffsetGiveTheBytesFromThere) {
  const std::string log = BinaryBytes();
  const auto size = static_cast<std::int64_t>(log.size());
  backend_->Put("play1.log", log);
  // With 819 bytes the offsets are 0, 409, 818 and 819. The last is the very end, which succeeds
  // and gives no bytes; one further is refused, as the next test shows.
  for (const std::int64_t offset : {std::int64_t{0}, size / 2, size - 1, size}) {
    SCOPED_TRACE(offset);
    std::string bytes = "left over";
    EXPECT_EQ(folder().ReadFrom("play1.log", offset, bytes, kNoLimit), RemoteResult::Success());
    EXPECT_EQ(bytes, log.substr(static_cast<std::size_t>(offset)));
  }
  std::string tail;
  // From offset 10 there are 809 bytes left, and the limit keeps the last 100 of them, 719 to 818,
  // not the first.
  EXPECT_EQ(folder().ReadFrom("play1.log", 10, tail, 100), RemoteResult::Success());
  EXPECT_EQ(tail, log.substr(log.size() - 100));
}

TEST_P(RemoteFolderContract, ReadsThatCannotStartAtTheOffsetSayWhyAndLeaveNothing) {
  const std::string log = BinaryBytes();
  const auto size = static_cast<std::int64_t>(log.size());
  backend_->Put("play1.log", log);
  // A local file of the same name, twice as long, which a read into memory must leave alone.
  WriteFile("play1.log", log + log);
  struct Case {
    const char* label;
    std::int64_t offset;
    RemoteStatus expected;
  };
  // Offset 820 is the first one refused by range. A negative offset can fit no file and is told as
  // a local error instead.
  const std::vector<Case> cases = {
      {"past the end", size + 1, RemoteStatus::kRangeRefused},
      {"far past the end", size * 2, RemoteStatus::kRangeRefused},
      {"a negative offset", -1, RemoteStatus::kLocalFileError},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.label);
    std::string bytes = "left over";
    EXPECT_EQ(folder().ReadFrom("play1.log", row.offset, bytes, kNoLimit).status, row.expected);
    EXPECT_EQ(bytes, "");
    EXPECT_EQ(ReadFile("play1.log"), log + log);
    EXPECT_EQ(LocalNames(), std::set<std::string>{"play1.log"});
  }
}

// Takes an absent file and a folder as the source, then a folder as the target. The server's file
// must keep its bytes, so an upload may not empty the remote name before the local file is open.
TEST_P(RemoteFolderContract, ALocalFileThatIsNotThereIsWrittenNowhere) {
  backend_->Put("games.txt", "3\n");
  fs::create_directory("folder");
  EXPECT_EQ(folder().Write("absent.txt", "games.txt").status, RemoteStatus::kLocalFileError);
  EXPECT_EQ(folder().Write("folder", "games.txt").status, RemoteStatus::kLocalFileError);
  EXPECT_EQ(folder().ReadWhole("games.txt", "folder").status, RemoteStatus::kLocalFileError);
  EXPECT_EQ(backend_->Read("games.txt"), "3\n");
  EXPECT_EQ(LocalNames(), std::set<std::string>{"folder"});
}

TEST_P(RemoteFolderContract, NamesThatAreNotPlainAreRefusedBeforeAnythingIsAsked) {
  backend_->Put("kept.txt", "kept");
  WriteFile("local.txt", "local");
  RemoteFileInfo info;
  std::string bytes;
  // No name, the parent folder, both kinds of path separator, a drive prefix, and a line break
  // that would send a second FTP command, here one deleting `kept.txt`.
  for (const std::string& bad : {std::string(""), std::string(".."), std::string("sub/x"),
                                 std::string("a\\b"), std::string("C:x"),
                                 std::string("kept.txt\r\nDELE kept.txt")}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(folder().Stat(bad, info).status, RemoteStatus::kBadName);
    EXPECT_EQ(folder().ReadFrom(bad, 0, bytes, 10).status, RemoteStatus::kBadName);
    EXPECT_EQ(folder().ReadWhole(bad, "local.txt").status, RemoteStatus::kBadName);
    // The local name is held to the same rule as the remote one. In each two-name call the other
    // name is good, so only the bad one can be the reason.
    EXPECT_EQ(folder().ReadWhole("kept.txt", bad).status, RemoteStatus::kBadName);
    EXPECT_EQ(folder().Write("local.txt", bad).status, RemoteStatus::kBadName);
    EXPECT_EQ(folder().Delete(bad).status, RemoteStatus::kBadName);
    EXPECT_EQ(folder().Rename("kept.txt", bad).status, RemoteStatus::kBadName);
    EXPECT_EQ(folder().Rename(bad, "kept.txt").status, RemoteStatus::kBadName);
  }
  EXPECT_EQ(backend_->Read("kept.txt"), "kept");
  EXPECT_EQ(ReadFile("local.txt"), "local");
}

// Runs every test above once for each implementation. The last argument ends the test names with
// "ftp" or "memory", as in EveryFolder/RemoteFolderContract.ListNamesTheFiles/ftp; GoogleTest
// requires these endings to be unique and without blanks or punctuation.
INSTANTIATE_TEST_SUITE_P(
    EveryFolder, RemoteFolderContract,
    ::testing::Values(
        Implementation{"ftp", [] { return std::unique_ptr<Backend>(new FtpBackend()); }},
        Implementation{"memory", [] { return std::unique_ptr<Backend>(new MemoryBackend()); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

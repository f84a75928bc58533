// The spectator's local copy when the disk refuses the new bytes part way: the append is cut
// back, the copy stays as it was, and the next refresh with room again brings it up to date.
// The refusal is the system's limit on the size of a file that this process writes, which
// makes a write past it fail as a full disk does.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "net/game_session.h"
#include "spectator/log_copy.h"
#include "support/ftp_server.h"
#include "support/remote_result_print.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using spectator::CopyRefresh;
using spectator::LogCopy;
using testsupport::FtpServer;
using testsupport::ReadFile;
using testsupport::TempDir;

constexpr char kLog[] = "play5.log";

std::string Plays(int count) {
  std::string log;
  for (int i = 1; i <= count; ++i) {
    log += "Play " + std::to_string(i) + ": number 22 runs for 4 yards.\r\n\r\n";
  }
  return log;
}

// Files this process writes may not grow past `bytes` while it lives; a write past the
// limit fails (the signal that would end the process is ignored meanwhile).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    set_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  bool set() const { return set_; }

 private:
  rlimit old_{};
  void (*previousHandler_)(int) = SIG_DFL;
  bool set_ = false;
};

TEST(LogCopyOnAFullDiskTest, AnAppendThatFailsPartWayLeavesTheCopyAsItWas) {
  TempDir cwd;
  FtpServer server;
  ASSERT_TRUE(server.running());
  GameSession session;
  ASSERT_TRUE(session.Connect(AccountOf(server)));
  LogCopy copy(session.Folder(), kLog);
  server.Put(kLog, Plays(60));
  ASSERT_TRUE(copy.Refresh().result.ok());
  ASSERT_EQ(ReadFile(kLog), Plays(60));

  server.Put(kLog, Plays(70));
  {
    // Room for 20 of the new bytes: the append writes them and then fails; so does the
    // whole download tried after it.
    FileSizeLimit limit(Plays(60).size() + 20);
    ASSERT_TRUE(limit.set());
    const CopyRefresh failed = copy.Refresh();
    EXPECT_FALSE(failed.result.ok());
  }
  EXPECT_EQ(ReadFile(kLog), Plays(60)) << "the copy was not cut back";
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(".")) {
    names.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{kLog}) << "another file was left";

  const CopyRefresh back = copy.Refresh();
  ASSERT_TRUE(back.result.ok());
  EXPECT_EQ(ReadFile(kLog), Plays(70));
}

}  // namespace
